#pragma once
// Broken invariants: a bug, not a condition the game handles. POMELU_ASSERT(cond, what) is true when
// cond holds. When it does not, debug and sanitizer builds stop at once with the place and the
// condition; release builds log an error and the expression is false, so the caller takes its way out:
//     if (!POMELU_ASSERT(pet, "a spawned pet has a controller")) return;
//
// At a boundary that callers may cross wrongly (engine objects, the save writer, the interface tree),
// where going on would crash or lose data, POMELU_FAIL_COND(cond, what) refuses instead: when cond
// holds it logs an error with `what` (the rule that was broken, so the message says the fix) and
// returns from the function (POMELU_FAIL_COND_V returns `value`). It never stops the program.
//     POMELU_FAIL_COND(parent == this, "an object cannot be its own parent");
namespace pomelu {

#if !defined(NDEBUG) || defined(POMELU_ASSERTS_ABORT)
inline constexpr bool kAssertsAbort = true;
#else
inline constexpr bool kAssertsAbort = false;
#endif

// Reports the failure (the running engine's log, else stderr); aborts when kAssertsAbort. Returns false.
bool AssertFailed(const char* condition, const char* what, const char* file, int line);
// Logs a refused call (the running engine's log, else stderr).
void CheckFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace pomelu

#define POMELU_ASSERT(cond, what) \
    (static_cast<bool>(cond) ? true : ::pomelu::AssertFailed(#cond, what, __FILE__, __LINE__))

#define POMELU_FAIL_COND(cond, what)                                       \
    do {                                                                   \
        if (static_cast<bool>(cond)) {                                     \
            ::pomelu::CheckFailed(#cond, what, __FILE__, __LINE__);        \
            return;                                                        \
        }                                                                  \
    } while (false)

#define POMELU_FAIL_COND_V(cond, what, value)                              \
    do {                                                                   \
        if (static_cast<bool>(cond)) {                                     \
            ::pomelu::CheckFailed(#cond, what, __FILE__, __LINE__);        \
            return value;                                                  \
        }                                                                  \
    } while (false)
