#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Every line of a JSON-lines file, parsed; none when the file does not exist.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> records;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        records.push_back(nlohmann::ordered_json::parse(line));
    return records;
}

// The records whose "call" member is call.
inline std::vector<nlohmann::ordered_json> RecordsOfCall(const std::vector<nlohmann::ordered_json>& records,
                                                         const std::string& call) {
    std::vector<nlohmann::ordered_json> matching;
    for (const auto& record : records)
        if (record.value("call", "") == call)
            matching.push_back(record);
    return matching;
}

// The file's whole text; empty when it does not exist.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
