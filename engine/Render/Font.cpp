/*
 * Turns UTF-8 text into textured quads, in three stages. Construction loads the font file and
 * reduces its vertical metrics to fractions of the line height. AtlasFor bakes a size when it is
 * first asked for and keeps it, which needs GL. Layout makes no GL calls: it decodes, wraps and
 * places text using the metrics of the atlas it is given. Wrapping and placing look glyphs up the
 * same way, so a measured width matches the drawn one.
 */
#include "engine/Render/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

// Baked sizes: a size between two steps draws from the larger one, slightly minified.
constexpr std::array<int, 15> BAKED_SIZES{12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128, 160, 192};
constexpr int MAX_ATLAS_SIDE = 4096;
// First and last code point of each baked range; the first range must hold '?'.
constexpr std::array<std::pair<char32_t, char32_t>, 3> RANGES{{{0x20, 0x7E}, {0xA0, 0xFF}, {0x2010, 0x2026}}};
constexpr char32_t REPLACEMENT = 0xFFFD;

// In one read: byte by byte, a font of most of a megabyte took milliseconds.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // On error file_size returns the largest uintmax_t, which must not reach the allocation.
    std::vector<unsigned char> data(error ? 0 : size);
    if (error || !file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        throw std::runtime_error("cannot read the font '" + path + "'");
    return data;
}

// Malformed bytes become one replacement character each, so bad text still draws.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            result.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask strips the length bits: the bytes E2 80 93 start from 0xE2 & 0x0F = 2 and end
        // as 0x2013.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        result.push_back(valid ? codepoint : REPLACEMENT);
        // A broken sequence skips only its lead byte, so in E2 41 42 the letters A and B still
        // decode.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return result;
}

// A code point outside the baked ranges, REPLACEMENT included, gets the '?' glyph. Testing against
// first before subtracting keeps the unsigned difference from wrapping.
const stbtt_packedchar& GlyphOf(const FontAtlas& atlas, char32_t codepoint) {
    for (const GlyphRange& range : atlas.ranges)
        if (codepoint >= range.first && codepoint - range.first < range.glyphs.size())
            return range.glyphs[codepoint - range.first];
    return atlas.ranges.front().glyphs['?' - atlas.ranges.front().first];
}

float Advance(const FontAtlas& atlas, std::u32string_view text, float scale) {
    float width = 0.0f;
    for (const char32_t c : text)
        width += GlyphOf(atlas, c).xadvance * scale;
    return width;
}

// Greedy: a word moves to the next line when it would pass maxWidth; a word wider than a line stays whole.
std::vector<std::u32string> WrapLines(const std::u32string& text, const FontAtlas& atlas, float scale,
                                      float maxWidth) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    // The <= gives empty text one empty line, and text ending in '\n' a last empty one, so the
    // result always holds at least one line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string line;
        for (size_t wordStart = start; wordStart < end;) {
            const size_t wordEnd = std::min(text.find(U' ', wordStart), end);
            const std::u32string_view word(text.data() + wordStart, wordEnd - wordStart);
            // Two spaces in a row make an empty word that still adds its space, but leading spaces
            // vanish because the line is still empty.
            const std::u32string candidate =
                line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
            if (maxWidth > 0.0f && !line.empty() && Advance(atlas, candidate, scale) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            wordStart = wordEnd + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

Font::Font(const std::string& path) : _data(ReadFile(path)) {
    // The font info keeps pointing into _data instead of copying it, so _data must stay unchanged
    // while _info is used.
    const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_info, _data.data(), offset))
        throw std::runtime_error("'" + path + "' holds no TrueType font");
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_info, &ascent, &descent, &lineGap);
    // Descent is normally negative, so an ascent of 1500 and a descent of -500 give a height of
    // 2000 and an _ascent of 0.75.
    const auto height = static_cast<float>(ascent - descent);
    _ascent = static_cast<float>(ascent) / height;
    _lineGap = static_cast<float>(lineGap) / height;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_GetCodepointBox(&_info, 'H', &x0, &y0, &x1, &y1))
        _capHeightRatio = static_cast<float>(y1) / height;
}

// A size of 17.2 rounds up to 18 and gets the 20 atlas; 300 gets 192. Atlases are not dropped
// before the font is, so the reference stays valid that long.
const FontAtlas& Font::AtlasFor(float pixelSize) {
    const auto step =
        std::lower_bound(BAKED_SIZES.begin(), BAKED_SIZES.end(), static_cast<int>(std::ceil(pixelSize)));
    const int size = step == BAKED_SIZES.end() ? BAKED_SIZES.back() : *step;
    // If Bake throws, the entry stays null and the next call tries again.
    auto& atlas = _atlases[size];
    if (!atlas)
        atlas = Bake(static_cast<float>(size));
    return *atlas;
}

std::unique_ptr<FontAtlas> Font::Bake(float pixelSize) const {
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    for (const auto& [first, last] : RANGES)
        atlas->ranges.push_back({first, std::vector<stbtt_packedchar>(last - first + 1)});
    const int width = pixelSize > 64.0f ? 2048 : 512;
    // Doubles the height until every glyph fits. A failed try leaves no texture behind, and its
    // glyph records are overwritten by the next.
    for (int height = 256; height <= MAX_ATLAS_SIDE; height *= 2) {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height));
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels.data(), width, height, 0, 1, nullptr))
            break;
        std::vector<stbtt_pack_range> ranges;
        // The packer writes straight into each range's glyphs, so those vectors must keep their
        // size until packing ends.
        for (GlyphRange& range : atlas->ranges)
            ranges.push_back({pixelSize, static_cast<int>(range.first), nullptr,
                              static_cast<int>(range.glyphs.size()), range.glyphs.data(), 0, 0});
        const bool packed =
            stbtt_PackFontRanges(&pack, _data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (!packed)
            continue;
        atlas->textureSize = {width, height};
        glGenTextures(1, &atlas->texture);
        glBindTexture(GL_TEXTURE_2D, atlas->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return atlas;
    }
    throw std::runtime_error("the font's glyphs do not fit an atlas at " + std::to_string(pixelSize) + " px");
}

TextBlock Font::Layout(std::string_view utf8, float size, const FontAtlas& atlas, float maxWidth,
                       float alignX) const {
    const float scale = size / atlas.pixelSize;
    const float lineAdvance = size * (1.0f + _lineGap);
    const std::vector<std::u32string> lines = WrapLines(DecodeUtf8(utf8), atlas, scale, maxWidth);
    const glm::vec2 atlasSize(atlas.textureSize);
    TextBlock block;
    for (size_t index = 0; index < lines.size(); ++index) {
        const float lineWidth = Advance(atlas, lines[index], scale);
        block.size.x = std::max(block.size.x, lineWidth);
        // Puts the first line's top at y = 0. With size 20, _ascent 0.75 and _lineGap 0.1, the
        // baselines are at -15 and -37.
        const float baseline = -size * _ascent - static_cast<float>(index) * lineAdvance;
        float pen = -lineWidth * alignX;
        for (const char32_t c : lines[index]) {
            const stbtt_packedchar& glyph = GlyphOf(atlas, c);
            // A glyph without pixels, such as a space, adds no quad but still moves the pen.
            if (glyph.x1 > glyph.x0)
                block.glyphs.push_back({{pen + glyph.xoff * scale, baseline - glyph.yoff2 * scale},
                                        {pen + glyph.xoff2 * scale, baseline - glyph.yoff * scale},
                                        glm::vec2(glyph.x0, glyph.y1) / atlasSize,
                                        glm::vec2(glyph.x1, glyph.y0) / atlasSize});
            pen += glyph.xadvance * scale;
        }
    }
    // The gap counts only between lines: two lines at size 20 with an advance of 22 are 42 high.
    block.size.y = size + static_cast<float>(lines.size() - 1) * lineAdvance;
    return block;
}

} // namespace Engine
