#include "GameRenderTest.h"
#include "RenderPixels.h"

#include "GamePlay/LevelLoadErrorScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "GamePlay/TileSlot.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "app/AutoplayBot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Render/Screenshot.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/EveryMechanicSeen.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using RenderPixels::Live;
using RenderPixels::PositionOf;
using RenderPixels::ShadedDistance;
using RenderPixels::ToUnit;

// The stage the looks are judged on: three colours of flowers and buds, no boxes, no tunnels.
constexpr int32_t KNOWN_LEVEL = 2;
// Long enough for the water to reach every flower next to a source and for it to open.
constexpr int SCENE_SETTLE_FRAMES = 90;
// A patch above the mark in the middle, on the upper petal of an open flower or the upper half of a bud,
// with room to miss the heart's outline and the crease of a notched petal.
constexpr glm::vec3 COLOUR_PATCH_LOW{-0.05f, 0.16f, 0.0f};
constexpr glm::vec3 COLOUR_PATCH_HIGH{0.05f, 0.3f, 0.0f};
// Around the mark, in world units.
constexpr float MARK_SPAN = 0.15f;

// The index of the palette colour a pixel shows.
size_t NearestColor(glm::vec3 pixel, const std::vector<Engine::Material>& palette) {
    size_t nearest = 0;
    for (size_t index = 1; index < palette.size(); ++index)
        if (ShadedDistance(pixel, palette[index].GetColor()) <
            ShadedDistance(pixel, palette[nearest].GetColor()))
            nearest = index;
    return nearest;
}

bool Differs(glm::u8vec4 a, glm::u8vec4 b) {
    return glm::distance(ToUnit(a), ToUnit(b)) > 0.08f;
}

// Pixels inside a UI element's rectangle that pass the test.
int CountIn(const Engine::PixelImage& image, const Engine::GameObject& element,
            const std::function<bool(glm::u8vec4)>& test) {
    const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(element);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.min.y));
         y < std::min(image.height, static_cast<int>(rect.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.min.x));
             x < std::min(image.width, static_cast<int>(rect.max.x)); ++x)
            count += test(image.At(x, y)) ? 1 : 0;
    return count;
}

bool IsInk(glm::u8vec4 pixel) {
    return pixel.x > 235 && pixel.y > 235 && pixel.z > 235;
}

// The button's face fills most of its rectangle and its label is written on it.
void ExpectDrawnButton(const Engine::PixelImage& image, const Engine::GameObject& button) {
    const glm::vec3 face = button.GetComponent<Engine::Graphic>()->GetColor();
    const int faceArea = CountIn(
        image, button, [face](glm::u8vec4 pixel) { return glm::distance(ToUnit(pixel), face) < 0.06f; });
    const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(button);
    EXPECT_GT(faceArea, static_cast<int>(rect.Size().x * rect.Size().y / 2.0f))
        << button.GetName() << ": the face is drawn";
    EXPECT_GT(CountIn(image, button, IsInk), 40) << button.GetName() << ": the label is written on it";
}

} // namespace

class PlaySceneLooksTest : public GameRenderTest {
protected:
    PlaySceneLooksTest() {
        // No first-time hand stands over a flower.
        MarkEveryMechanicSeen();
        StartLevel(KNOWN_LEVEL);
        StepFrames(SCENE_SETTLE_FRAMES);
    }

    // What shows where the garden has nothing: the backdrop, in a corner below the tray.
    static glm::u8vec4 Background(const Engine::PixelImage& image) { return image.At(0, 0); }

    // Of the pixels in the patch above the flower's middle, the one nearest to the colour.
    static glm::vec3 ClosestAbove(const Engine::PixelImage& image, const LevelEditor::Flower& flower,
                                  glm::vec3 color) {
        const glm::ivec2 low = OnScreen(PositionOf(flower) + COLOUR_PATCH_LOW);
        const glm::ivec2 high = OnScreen(PositionOf(flower) + COLOUR_PATCH_HIGH);
        EXPECT_TRUE(IsInside(image, low) && IsInside(image, high)) << flower.GetGameObject().GetName();
        glm::vec3 closest(std::numeric_limits<float>::max());
        for (int y = std::max(0, low.y); y <= std::min(image.height - 1, high.y); ++y)
            for (int x = std::max(0, low.x); x <= std::min(image.width - 1, high.x); ++x)
                if (const glm::vec3 pixel = ToUnit(image.At(x, y));
                    ShadedDistance(pixel, color) < ShadedDistance(closest, color))
                    closest = pixel;
        return closest;
    }

    // Pixels in the ink of the flower's mark about its middle.
    static int MarkInkAround(const Engine::PixelImage& image, const LevelEditor::Flower& flower) {
        const glm::vec3 ink = flower.markRenderers.at(0)->GetMaterial().GetColor();
        const glm::ivec2 centre = OnScreen(PositionOf(flower));
        const int span = OnScreen(PositionOf(flower) + glm::vec3(MARK_SPAN, 0.0f, 0.0f)).x - centre.x;
        int count = 0;
        for (int y = std::max(0, centre.y - span); y <= std::min(image.height - 1, centre.y + span); ++y)
            for (int x = std::max(0, centre.x - span); x <= std::min(image.width - 1, centre.x + span); ++x)
                count += ShadedDistance(ToUnit(image.At(x, y)), ink) < 0.1f ? 1 : 0;
        return count;
    }
};

TEST_F(PlaySceneLooksTest, EveryFlowerShowsItsOwnColourOfTheTwelveAndItsMarkInTheMiddle) {
    const Engine::PixelImage image = Frame();
    const auto flowers = Live<LevelEditor::Flower>();
    ASSERT_GE(flowers.size(), 6u);
    int opened = 0;
    for (const LevelEditor::Flower* flower : flowers) {
        // The twelve materials play shares out among the colours, numbers 1 to 12.
        const std::vector<Engine::Material> palette(flower->shared->materials.begin() + 1,
                                                    flower->shared->materials.begin() + 1 +
                                                        LevelEditor::GameController::MATERIAL_COUNT);
        const glm::vec3 own = flower->GetMaterial().GetColor();
        const glm::vec3 shown = ClosestAbove(image, *flower, own);
        EXPECT_LT(ShadedDistance(shown, own), 0.1f) << "flower " << flower->Id;
        EXPECT_EQ(palette[NearestColor(shown, palette)].GetColor(), flower->GetMaterial().GetColor())
            << "flower " << flower->Id;
        opened += flower->IsOpened() ? 1 : 0;
    }
    EXPECT_GE(opened, 1) << "some flowers are open by now, showing their petals";

    // The ink about the middle is the mark's: it goes with the mark.
    std::vector<int> inked;
    for (const LevelEditor::Flower* flower : flowers)
        inked.push_back(MarkInkAround(image, *flower));
    for (const LevelEditor::Flower* flower : flowers)
        for (const auto& mark : flower->markRenderers)
            mark->SetEnabled(false);
    const Engine::PixelImage unmarked = Frame();
    for (size_t index = 0; index < flowers.size(); ++index) {
        EXPECT_GT(inked[index], 6) << "flower " << flowers[index]->Id << " shows its mark";
        EXPECT_LT(MarkInkAround(unmarked, *flowers[index]), inked[index] / 3)
            << "flower " << flowers[index]->Id;
    }
}

TEST_F(PlaySceneLooksTest, TheTraysSevenSlotsStandOutOfTheShelf) {
    const Engine::PixelImage image = Frame();
    const auto slots = Live<GamePlay::TileSlot>();
    ASSERT_EQ(slots.size(), 7u);
    for (const GamePlay::TileSlot* slot : slots) {
        const glm::ivec2 centre = OnScreen(PositionOf(*slot));
        // Just past the slot's rim, on the shelf.
        const glm::ivec2 shelf = OnScreen(PositionOf(*slot) + glm::vec3(0.0f, 0.5f, 0.0f));
        ASSERT_TRUE(IsInside(image, centre) && IsInside(image, shelf)) << slot->Index;
        EXPECT_TRUE(Differs(image.At(centre.x, centre.y), image.At(shelf.x, shelf.y))) << slot->Index;
        EXPECT_TRUE(Differs(image.At(shelf.x, shelf.y), Background(image))) << slot->Index;
    }
}

TEST_F(PlaySceneLooksTest, ThePlatesLabelsAreInkedInsideTheirRectangles) {
    auto* plate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->levelNameText->GetText(), "Level " + std::to_string(KNOWN_LEVEL));
    for (Engine::Text* label : {plate->levelNameText.Get(), plate->stageText.Get()}) {
        const int inked = CountIn(Frame(), label->GetGameObject(), IsInk);
        EXPECT_GT(inked, 40) << label->GetText();
        const std::string text = label->GetText();
        label->SetText("");
        EXPECT_EQ(CountIn(Frame(), label->GetGameObject(), IsInk), 0) << "the ink is the text: " << text;
        label->SetText(text);
    }
}

TEST_F(PlaySceneLooksTest, AtALandscapeSizeTheWholeBoardAndTrayStillShow) {
    Engine::Screen::SetSize(960, 720);
    StepFrames(2);
    const Engine::PixelImage image = Frame();
    ASSERT_EQ(image.width, 960);
    auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    std::vector<std::pair<std::string, glm::vec3>> places;
    for (const auto& [id, node] : controller->nodes)
        places.emplace_back("node " + std::to_string(id), PositionOf(*node));
    for (const auto& slot : controller->slots)
        places.emplace_back("slot " + std::to_string(slot->Index), PositionOf(*slot));
    ASSERT_FALSE(places.empty());
    for (const auto& [name, place] : places) {
        const glm::ivec2 pixel = OnScreen(place);
        ASSERT_TRUE(IsInside(image, pixel)) << name;
        EXPECT_TRUE(Differs(image.At(pixel.x, pixel.y), Background(image))) << name;
    }
}

// Where the frames a render test judges are also written as PNGs, for a person to look at; unset writes none.
void KeepForViewing(const Engine::PixelImage& image, const std::string& name) {
    if (const char* folder = std::getenv("WATERBLOOM_RENDER_OUT"))
        Engine::WritePng(image, std::string(folder) + "/" + name + ".png");
}

// Won by the bot on level 1's only stage; the success screen then comes in after the last bloom and waits
// for its button. Half way in, the card is smaller and shows through; once in, it shows the level, the
// filled bar and the button.
TEST_F(GameRenderTest, AfterAWonStageTheSuccessScreenComesInAndShowsItsButton) {
    StartLevel(1);
    App::AutoplayBot bot;
    bool won = false;
    for (int frame = 0; frame < App::AutoplayBot::MAX_FRAMES_PER_STAGE && !won && !bot.Failure(); ++frame) {
        Engine::Step(1.0f / 60.0f);
        if (const auto report = bot.AfterFrame())
            won = report->won;
    }
    ASSERT_TRUE(won) << bot.Failure().value_or("");
    GamePlay::SuccessScreen* screen = nullptr;
    for (int frame = 0; frame < 300 && !screen; ++frame) {
        Engine::Step(1.0f / 60.0f);
        screen = Engine::FindFirstObjectOfType<GamePlay::SuccessScreen>();
    }
    ASSERT_NE(screen, nullptr);
    const auto& transition =
        *screen->GetGameObject().GetComponent<Modules::UI::ScreenManager::ScreenTransition>();
    for (int frame = 0; frame < 300 && transition.GetShown() < 0.5f; ++frame)
        Engine::Step(1.0f / 60.0f);
    const Engine::GameObject& panel = transition.card->GetGameObject();
    const auto isPanel = [](glm::u8vec4 pixel) {
        return glm::distance(ToUnit(pixel), glm::vec3(Modules::UI::ScreenManager::ScreenStyle::PANEL_COLOR)) <
               0.03f;
    };
    const Engine::PixelImage entering = Frame();
    KeepForViewing(entering, "success-entering");
    const Engine::Rect enteringRect = Engine::RectTransform::ScreenRectOf(panel);
    const int enteringPanel = CountIn(entering, panel, isPanel);

    for (int frame = 0; frame < 60 && !transition.IsSettled(); ++frame)
        Engine::Step(1.0f / 60.0f);
    ASSERT_TRUE(transition.IsSettled());
    const Engine::PixelImage settled = Frame();
    KeepForViewing(settled, "success-settled");
    EXPECT_LT(enteringRect.Size().x, Engine::RectTransform::ScreenRectOf(panel).Size().x) << "it grows";
    EXPECT_LT(enteringPanel, CountIn(settled, panel, isPanel) / 2) << "the card shows through as it comes";
    ExpectDrawnButton(settled, screen->button->GetGameObject());
    const Engine::GameObject& bar = *screen->stageBar;
    const auto isFill = [](glm::u8vec4 pixel) {
        return glm::distance(ToUnit(pixel), glm::vec3(Modules::UI::LevelInfoPlate::STAGE_FILL_COLOR)) < 0.06f;
    };
    const Engine::Rect barRect = Engine::RectTransform::ScreenRectOf(bar);
    EXPECT_GT(CountIn(settled, bar, isFill), static_cast<int>(barRect.Size().x * barRect.Size().y / 2.0f))
        << "the bar is filled";
    const auto isBodyInk = [](glm::u8vec4 pixel) {
        return glm::distance(ToUnit(pixel), glm::vec3(Modules::UI::ScreenManager::ScreenStyle::BODY_COLOR)) <
               0.2f;
    };
    EXPECT_GT(CountIn(settled, screen->levelText->GetGameObject(), isBodyInk), 100) << "the level is written";
}

// A level whose first stage cannot be read: over the empty board, the error screen's title is written in
// the screens' title colour and its skip button is drawn.
TEST_F(GameRenderTest, AStageThatCannotBeLoadedShowsTheErrorScreensTitleAndSkip) {
    const ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    const std::shared_ptr<LogCapture> log = LogCapture::Install();
    ASSERT_TRUE(
        resources.Replace(Modules::Utility::LevelSystem::LevelHelper::GetStagePath(KNOWN_LEVEL, 1), "{"));
    StartLevel(KNOWN_LEVEL);
    StepFrames(60);
    auto* screen = Engine::FindFirstObjectOfType<GamePlay::LevelLoadErrorScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1u);

    const Engine::PixelImage image = Frame();
    const auto isTitleInk = [](glm::u8vec4 pixel) {
        return glm::distance(ToUnit(pixel), glm::vec3(Modules::UI::ScreenManager::ScreenStyle::TITLE_COLOR)) <
               0.2f;
    };
    Engine::Text& title = *screen->titleText;
    EXPECT_GT(CountIn(image, title.GetGameObject(), isTitleInk), 400) << "both title lines";
    ExpectDrawnButton(image, screen->skipButton->GetGameObject());
    title.SetText("");
    EXPECT_EQ(CountIn(Frame(), title.GetGameObject(), isTitleInk), 0) << "the ink is the title";
}
