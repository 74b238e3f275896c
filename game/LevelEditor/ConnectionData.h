#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace LevelEditor {

// A channel between two nodes. The pair is ordered: (a, b) and (b, a) are different channels.
struct ConnectionData {
    int32_t Id1 = 0;
    int32_t Id2 = 0;

    static ConnectionData FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const ConnectionData&) const = default;
};

} // namespace LevelEditor
