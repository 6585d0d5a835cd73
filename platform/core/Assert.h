#pragma once
// Broken invariants: a bug, not a condition the game handles. POMELU_ASSERT(cond, what) is true when
// cond holds. When it does not, debug and sanitizer builds stop at once with the place and the
// condition; release builds log an error and the expression is false, so the caller takes its way out:
//     if (!POMELU_ASSERT(pet, "a spawned pet has a controller")) return;
namespace pomelu {

#if !defined(NDEBUG) || defined(POMELU_ASSERTS_ABORT)
inline constexpr bool kAssertsAbort = true;
#else
inline constexpr bool kAssertsAbort = false;
#endif

// Reports the failure (the running engine's log, else stderr); aborts when kAssertsAbort. Returns false.
bool AssertFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace pomelu

#define POMELU_ASSERT(cond, what) \
    (static_cast<bool>(cond) ? true : ::pomelu::AssertFailed(#cond, what, __FILE__, __LINE__))
