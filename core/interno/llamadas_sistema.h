#pragma once

namespace quizena {

// Whether the core may use the POSIX calls beside standard C++. A build configured with
// QUIZENA_PORTABLE_ONLY uses standard C++ alone, as it would on a system without them, so that fallback
// stays compiled and tested.

#if __has_include(<unistd.h>) && !defined(QUIZENA_PORTABLE_ONLY)
#define QUIZENA_POSIX 1
#endif

}  // namespace quizena
