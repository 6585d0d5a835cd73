#pragma once
// A count of the changes that type and activity queries over the scenes can see: objects and
// components added, enabled, disabled or marked for destruction, objects freed or moved between
// scenes, activity and parents. An answer worked out at an older count is stale. One count per thread, like the engine.
#include <cstdint>

namespace pomelu::scene_version {

inline thread_local std::uint64_t current = 1;

inline std::uint64_t Get() { return current; }
inline void Bump() { ++current; }

}  // namespace pomelu::scene_version
