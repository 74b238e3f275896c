#pragma once

#include <cctype>
#include <string_view>

// True for a version-4 UUID in its 36-character lower-case form: 8-4-4-4-12 hex digits, version nibble 4,
// variant 10xx (the fourth group starts with 8, 9, a or b).
inline bool IsCanonicalUuidV4(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}
