#pragma once

// The coroutine library under its standard names. The web toolchain's library (libc++ 13) still keeps it
// in std::experimental, which its compiler (clang 14) looks up for co_await alike.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
