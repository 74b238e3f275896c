#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Sdk {

// Lengths as the services count them: characters (code points) of UTF-8 text; a byte that starts no valid
// sequence counts as one character.
size_t CharacterCount(std::string_view text);
// The first maxCharacters characters of the text.
std::string TruncateCharacters(std::string_view text, size_t maxCharacters);

bool IsAsciiLetter(char c);
bool IsAsciiDigit(char c);

} // namespace Sdk
