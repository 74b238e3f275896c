// A request body as the collector takes one: gzip or plain, then JSON, then both services' rules. The rules
// answer every input with a list of what it breaks; anything thrown is a check they missed.
#include "FuzzInput.h"

#include "sdk/Http/Gzip.h"
#include "tools/collector/CategoryRules.h"
#include "tools/collector/MeasurementRules.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string sent(Fuzz::AsText(data, size));
    const std::optional<std::string> text =
        sent.starts_with("\x1f\x8b") ? Sdk::Http::Gunzip(sent, 1 << 20) : sent;
    if (!text)
        return 0;
    const nlohmann::json body = nlohmann::json::parse(*text, nullptr, false);
    if (body.is_discarded())
        return 0;
    Collector::InitRequestBreaks(body);
    Collector::MeasurementRequestBreaks(body);
    for (const nlohmann::json& event : body.is_array() ? body : nlohmann::json::array({body})) {
        Collector::CategoryEventBreaks(event);
        Collector::MeasurementEventBreaks(event);
    }
    return 0;
}
