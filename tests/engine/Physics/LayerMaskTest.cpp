/*
 * Checks the table of layer names and the bit masks built from it. Names map to layers 0 to 31 and
 * back, GetMask turns a list of names into one bit per layer, and Contains tests such a bit. The
 * name table is shared state: ResetAll drops the names a game has set and keeps the built-in ones.
 */
#include "engine/Physics/LayerMask.h"

#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

class LayerMaskTest : public EngineTest {};

TEST_F(LayerMaskTest, BuiltInNamesMapBothWays) {
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // The reverse lookup accepts numbers outside 0 to 31 and gives no name for them, whereas
    // SetLayerName throws.
    for (int unnamed : {3, 6, 31, -1, 32})
        EXPECT_EQ(LayerMask::LayerToName(unnamed), "") << unnamed;
    // Lookup is case-sensitive, so "default" does not find "Default".
    for (const char* unknown : {"", "default", "InputMask"})
        EXPECT_EQ(LayerMask::NameToLayer(unknown), -1) << unknown;
}

TEST_F(LayerMaskTest, GameNamesLayersAndResetForgetsThem) {
    LayerMask::SetLayerName(8, "InputMask");
    LayerMask::SetLayerName(31, "Top");
    EXPECT_EQ(LayerMask::NameToLayer("InputMask"), 8);
    EXPECT_EQ(LayerMask::LayerToName(31), "Top");
    // The unknown "Nope" adds no bit and raises no error. Bit 31 is the sign bit of an int, so the
    // expected value is built unsigned and then cast.
    EXPECT_EQ(LayerMask::GetMask({"InputMask", "Top", "UI", "Nope"}),
              static_cast<int>((1u << 8) | (1u << 31) | (1u << 5)));
    EXPECT_EQ(LayerMask::GetMask({}), 0);

    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("InputMask"), -1);
    EXPECT_THROW(LayerMask::SetLayerName(32, "Out"), std::out_of_range);
    EXPECT_THROW(LayerMask::SetLayerName(-1, "Out"), std::out_of_range);

    ResetAll();
    EXPECT_EQ(LayerMask::NameToLayer("Top"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(LayerMaskTest, ContainsTestsTheLayerBit) {
    const LayerMask mask = LayerMask::GetMask({"Default", "UI"}) | static_cast<int>(1u << 31);
    // Runs one past each end: -1 and 32 must simply give false, although shifting a 32-bit value
    // by them would be undefined.
    for (int layer = -1; layer <= 32; ++layer)
        EXPECT_EQ(mask.Contains(layer), layer == 0 || layer == 5 || layer == 31) << layer;
    EXPECT_TRUE(LayerMask(LayerMask::AllLayers).Contains(17));
    // A default mask holds no layer at all.
    EXPECT_FALSE(LayerMask().Contains(0));
}

} // namespace
} // namespace Engine
