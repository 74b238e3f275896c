#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What a JSON-lines file holds from some byte on.
struct JsonLinesRead {
    std::vector<nlohmann::ordered_json> records;
    // Lines that are not JSON, such as one a killed writer cut short; skipped. Empty lines are no records
    // and not counted.
    size_t brokenLines = 0;
    // Where a later read of what was added since begins.
    std::uintmax_t end = 0;
};

// Every line from byte from on, parsed; nothing when the file does not exist.
inline JsonLinesRead ReadJsonLinesFrom(const std::filesystem::path& path, std::uintmax_t from = 0) {
    JsonLinesRead read;
    read.end = from;
    std::ifstream file(path, std::ios::binary);
    if (!file.seekg(static_cast<std::streamoff>(from)))
        return read;
    for (std::string line; std::getline(file, line);) {
        read.end += line.size() + (file.eof() ? 0 : 1);
        if (line.empty())
            continue;
        try {
            read.records.push_back(nlohmann::ordered_json::parse(line));
        } catch (const nlohmann::ordered_json::parse_error&) {
            ++read.brokenLines;
        }
    }
    return read;
}

// Every line of a file that no crash wrote, parsed: a broken line there fails the test.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path) {
    JsonLinesRead read = ReadJsonLinesFrom(path);
    EXPECT_EQ(read.brokenLines, 0u) << path;
    return std::move(read.records);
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
