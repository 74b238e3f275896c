#pragma once

#include <exception>

namespace Sdk::Firebase {

// Stand-in for the crash-reporting service: reports are recorded in analytics/crashlytics.jsonl.
class Crashlytics {
public:
    static constexpr const char* SERVICE_NAME = "crashlytics";

    // A caught error, reported as non-fatal with its type and message.
    static void RecordException(const std::exception& exception);
};

} // namespace Sdk::Firebase
