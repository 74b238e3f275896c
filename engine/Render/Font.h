#pragma once

#include "engine/Render/GlApi.h"

#include <glm/glm.hpp>
#include <stb_truetype.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One glyph's rectangle (y up) and where it sits in its atlas.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

// Laid-out text: its top edge at y = 0, lines going down.
struct TextBlock {
    std::vector<GlyphQuad> glyphs;
    glm::vec2 size{0.0f};
};

// Consecutive code points baked together.
struct GlyphRange {
    char32_t first = 0;
    std::vector<stbtt_packedchar> glyphs;
};

// The glyphs of Latin-1 and common punctuation (dashes, quotes, ellipsis) rasterised at one pixel size into
// one single-channel GL texture.
struct FontAtlas {
    FontAtlas() = default;
    ~FontAtlas() { glDeleteTextures(1, &texture); }
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    GLuint texture = 0;
    float pixelSize = 0.0f;
    glm::ivec2 textureSize{0};
    std::vector<GlyphRange> ranges;
};

// A TrueType font drawn from atlases baked on demand at the sizes text is shown at, so it stays crisp at
// any window size. Needs a current GL context for AtlasFor.
class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when the file cannot be read or holds no font.
    explicit Font(const std::string& path = DEFAULT_PATH);

    // The atlas for text whose line is pixelSize pixels high: the next baked size up, at most the largest.
    const FontAtlas& AtlasFor(float pixelSize);
    // Lays UTF-8 text out at size (the line height, in any unit) with atlas's glyphs. Lines break at '\n'
    // and, when maxWidth > 0, at spaces before a word would pass it. Each line starts at x =
    // -lineWidth * alignX (0 left, 0.5 centred, 1 right). A character the font lacks shows as '?'.
    TextBlock Layout(std::string_view utf8, float size, const FontAtlas& atlas, float maxWidth,
                     float alignX) const;
    // The height of a capital letter over the line height.
    float CapHeightRatio() const { return _capHeightRatio; }

private:
    std::unique_ptr<FontAtlas> Bake(float pixelSize) const;

    std::vector<unsigned char> _data;
    stbtt_fontinfo _info{};
    float _ascent = 0.0f;  // over the line height
    float _lineGap = 0.0f; // over the line height
    float _capHeightRatio = 0.7f;
    std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

} // namespace Engine
