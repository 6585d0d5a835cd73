#pragma once
// dynamic_cast for component lookups, remembered per concrete type. A lookup by type runs every frame
// in many places; the cast itself walks type_info and compares names, while the answer for one concrete
// class and one wanted type never changes (components have no virtual bases), so it is worked out
// once and kept as an offset.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pomelu {

namespace detail {
// Concrete type -> offset of the wanted base in it, or kNoCast. One per thread.
class CastCache {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    template <class T, class From> T* Cast(From* from) {
        const std::type_info* type = &typeid(*from);
        std::ptrdiff_t offset;
        if (!slots_.empty() && slots_[Hash(type)].type == type) offset = slots_[Hash(type)].offset;  // the usual case
        else offset = Lookup<T>(from, type);
        if (offset == kNoCast) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(from) + offset);
    }

private:
    // Open addressing over the type_info addresses; the table stays at most half full.
    template <class T, class From> std::ptrdiff_t Lookup(From* from, const std::type_info* type) {
        if (slots_.empty()) slots_.resize(16);
        for (size_t i = Hash(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) return slots_[i].offset;
            if (!slots_[i].type) break;
        }
        T* t = dynamic_cast<T*>(from);
        std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(from) : kNoCast;
        if (2 * (used_ + 1) > slots_.size()) Grow();
        Insert(type, offset);
        return offset;
    }
    size_t Hash(const std::type_info* type) const {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & (slots_.size() - 1);
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset) {
        size_t i = Hash(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
        ++used_;
    }
    void Grow() {
        std::vector<Entry> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (auto& e : old)
            if (e.type) Insert(e.type, e.offset);
    }
    struct Entry { const std::type_info* type = nullptr; std::ptrdiff_t offset = kNoCast; };
    std::vector<Entry> slots_;
    size_t used_ = 0;
};
}  // namespace detail

// The same answer as dynamic_cast<T*>(from) for a live component (null for null).
template <class T, class From> T* ComponentCast(From* from) {
    if (!from) return nullptr;
    if constexpr (std::is_base_of_v<T, From>) {
        return static_cast<T*>(from);
    } else {
        thread_local detail::CastCache cache;
        return cache.Cast<T>(from);
    }
}

}  // namespace pomelu
