#pragma once
// The engine's assert, for programmer mistakes (a dead handle followed, an engine call made out of
// turn): it stops the program with a message naming what was wrong and where. On in debug builds
// and wherever JETRUN_ASSERTS is defined (the sanitizer and fuzz builds); compiled out otherwise.
// Content and run-time failures are no mistakes: they travel as a Result.
//
//   JR_ASSERT(&obj->scene() == this, "an object of another scene adopted as a root");
#if !defined(NDEBUG) || defined(JETRUN_ASSERTS)
#define JR_ASSERTS_ON 1
#else
#define JR_ASSERTS_ON 0
#endif

namespace jr::detail {
/// Prints "assertion failed" with the message and the function (its template arguments included),
/// then aborts.
[[noreturn]] void assert_failed(const char* condition, const char* message, const char* function,
                                const char* file, int line);
} // namespace jr::detail

#if JR_ASSERTS_ON
#define JR_ASSERT(condition, message)                                                                        \
    ((condition)                                                                                             \
         ? static_cast<void>(0)                                                                              \
         : ::jr::detail::assert_failed(#condition, message, __PRETTY_FUNCTION__, __FILE__, __LINE__))
#else
#define JR_ASSERT(condition, message) static_cast<void>(0)
#endif
