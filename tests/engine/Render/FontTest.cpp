#include "engine/Render/Font.h"

#include "engine/Platform/Window.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

// Member order matters: the window comes first because the atlas needs its GL context, and the
// font comes before the atlas it is asked for. Destruction runs the other way, so the window goes
// last.
class FontTest : public EngineTest {
protected:
    // Atlases are GL textures.
    Window window{WindowOptions{"font test", 64, 64, false}};
    Font font;
    const FontAtlas& atlas = font.AtlasFor(32.0f);

    float Height(std::string_view text, float maxWidth = 0.0f) {
        return font.Layout(text, 32.0f, atlas, maxWidth, 0.0f).size.y;
    }
    // Layout reports no line count, so it is worked out from the height. Two lines less one give
    // the advance A; a block of three lines is then (2 * A) / A + 1 = 3. Rounding removes float
    // error before the comparison.
    float LineCount(std::string_view text, float maxWidth) {
        const float lineAdvance = Height("x\nx") - Height("x");
        return std::round((Height(text, maxWidth) - Height("x")) / lineAdvance) + 1.0f;
    }
};

TEST_F(FontTest, LinesBreakAtNewlinesAndBeforeWordsThatWouldPassTheWidth) {
    const float wordWidth = font.Layout("water", 32.0f, atlas, 0.0f, 0.0f).size.x;
    EXPECT_FLOAT_EQ(LineCount("water water water", 0.0f), 1.0f);
    // Two words and the space between them fit in 2.5 word widths, the third does not, which makes
    // two lines.
    EXPECT_FLOAT_EQ(LineCount("water water water", wordWidth * 2.5f), 2.0f);
    EXPECT_FLOAT_EQ(LineCount("water\nwater", 0.0f), 2.0f);
    // A word wider than the line stays whole on a line of its own.
    EXPECT_FLOAT_EQ(LineCount("waterbloom", wordWidth * 0.5f), 1.0f);
}

TEST_F(FontTest, UnknownAndMalformedCharactersDrawAsQuestionMarks) {
    const auto glyphsOf = [&](std::string_view text) {
        return font.Layout(text, 32.0f, atlas, 0.0f, 0.0f).glyphs;
    };
    // Equal atlas coordinates mean the same picture, wherever the quad stands in the text.
    const auto same = [](const GlyphQuad& a, const GlyphQuad& b) {
        return a.uvMin == b.uvMin && a.uvMax == b.uvMax;
    };
    const GlyphQuad question = glyphsOf("?").at(0);
    // In order: a well-formed three-byte character, a byte that cannot occur in UTF-8, and a lead
    // byte whose continuation is missing. Each must give exactly one glyph, not one per byte.
    for (const std::string_view text : {"\xE6\xB0\xB4", "\xFF", "\xC3"}) {
        SCOPED_TRACE(text);
        const auto glyphs = glyphsOf(text);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_TRUE(same(glyphs[0], question));
    }
    EXPECT_FALSE(same(glyphsOf("\xC3\xA4").at(0), question));     // a-umlaut is in the font
    EXPECT_FALSE(same(glyphsOf("\xE2\x80\x94").at(0), question)); // em dash
}

TEST_F(FontTest, AlignmentPlacesEachLineAgainstTheOrigin) {
    for (const float align : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(align);
        const TextBlock block = font.Layout("Stage", 32.0f, atlas, 0.0f, align);
        // The line starts at minus its width times the alignment: at the origin for 0, half its
        // width to the left for 0.5, and a full width to the left for 1. The tolerance leaves room
        // for the gap before the first letter.
        EXPECT_NEAR(block.glyphs.front().min.x, -block.size.x * align, 4.0f);
        EXPECT_LE(block.glyphs.front().max.y, 0.0f);
    }
}

// The font is read in one go from the file's size: a path where no font file can be read says so, and what is
// read must be a font.
TEST(FontFileTest, APathWithoutAReadableFontIsNamed) {
    const TempDir folder;
    const std::string missing = (folder.Path() / "missing.ttf").string();
    const std::string notAFont = (folder.Path() / "notes.ttf").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // Font opens the file.
    std::ofstream(notAFont) << "no glyphs here";
    const std::string aFolder = folder.Path().string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, "cannot read the font '" + missing + "'"},
        {aFolder, "cannot read the font '" + aFolder + "'"},
        {notAFont, "'" + notAFont + "' holds no TrueType font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The font is built inside a lambda so that the matcher can catch the exception; the whole
        // message must match, path included.
        EXPECT_THAT([&] { Font font(c.path); }, ::testing::ThrowsMessage<std::runtime_error>(c.message));
    }
}

} // namespace
} // namespace Engine
