/*
 * Counts and cuts UTF-8 text without decoding it: a step takes one byte, then the continuation
 * bytes (10xxxxxx) behind it, so a cut never parts a lead byte from them.
 */
#include "sdk/ServiceText.h"

namespace Sdk {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character starting at `at` ends.
size_t NextCharacter(std::string_view text, size_t at) {
    ++at;
    while (at < text.size() && IsContinuationByte(text[at]))
        ++at;
    return at;
}

} // namespace

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = NextCharacter(text, at))
        ++count;
    return count;
}

std::string TruncateCharacters(std::string_view text, size_t maxCharacters) {
    // A limit of 0 gives an empty string, and a text within the limit comes back whole.
    size_t end = 0;
    for (size_t count = 0; end < text.size() && count < maxCharacters; ++count)
        end = NextCharacter(text, end);
    return std::string(text.substr(0, end));
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace Sdk
