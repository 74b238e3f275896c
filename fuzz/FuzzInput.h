#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

// What every fuzz target shares: the input as a reader takes it, and the line between a refusal and a fault.
namespace Fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The reader's result, or none when it refused the input the way the game expects a bad file to be
// refused (std::runtime_error, or std::invalid_argument for a condition's text). Anything else leaves,
// and libFuzzer reports it with the input: an exception from the standard library or the JSON library
// means a check the reader missed.
template <typename Read>
auto ReadOrRefuse(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return std::nullopt;
}

// A promise of a reader that no sanitizer sees broken; libFuzzer keeps the input that broke it.
inline void Expect(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s\n", promise);
    std::abort();
}

} // namespace Fuzz
