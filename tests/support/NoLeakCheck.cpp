// Linked only into suites that open a GL context: Mesa keeps its driver allocated until exit, which
// LeakSanitizer would report as leaks of ours. Every other suite keeps leak detection.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:abort_on_error=1";
}
