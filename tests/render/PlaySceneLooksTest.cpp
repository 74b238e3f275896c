#include "GameRenderTest.h"
#include "RenderPixels.h"

#include "GamePlay/LevelLoadErrorScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "GamePlay/TileSlot.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "app/AutoplayBot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using RenderPixels::Live;
using RenderPixels::PositionOf;
using RenderPixels::ShadedDistance;
using RenderPixels::ToUnit;

// The stage the looks are judged on: three colours of open flowers, no boxes, no tunnels.
constexpr int32_t KNOWN_LEVEL = 2;
// Long enough for the water to reach every flower next to a source and for it to open.
constexpr int SETTLE_FRAMES = 90;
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
        StartLevel(KNOWN_LEVEL);
        StepFrames(SETTLE_FRAMES);
    }

    // What shows where the garden has nothing: the backdrop, in a corner below the tray.
    static glm::u8vec4 Background(const Engine::PixelImage& image) { return image.At(0, 0); }
};

TEST_F(PlaySceneLooksTest, EveryOpenFlowerShowsItsOwnColourOfTheTwelveAtItsCentre) {
    const Engine::PixelImage image = Frame();
    const auto flowers = Live<LevelEditor::Flower>();
    ASSERT_GE(flowers.size(), 6u);
    int opened = 0;
    for (const LevelEditor::Flower* flower : flowers) {
        // The twelve materials play shares out among the colours, numbers 1 to 12.
        const std::vector<Engine::Material> palette(flower->materials.begin() + 1,
                                                    flower->materials.begin() + 1 +
                                                        LevelEditor::GameController::MATERIAL_COUNT);
        const glm::ivec2 centre = OnScreen(PositionOf(*flower));
        ASSERT_TRUE(IsInside(image, centre)) << flower->GetGameObject().GetName();
        const glm::vec3 shown = ToUnit(image.At(centre.x, centre.y));
        const glm::vec3 own = flower->GetMaterial().GetColor();
        EXPECT_LT(ShadedDistance(shown, own), 0.1f) << "flower " << flower->Id;
        EXPECT_EQ(palette[NearestColor(shown, palette)].GetColor(), flower->GetMaterial().GetColor())
            << "flower " << flower->Id;
        opened += flower->IsOpened() ? 1 : 0;
    }
    EXPECT_GE(opened, 1) << "some flowers are open by now, showing their petals";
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

// Won by the bot on level 1's only stage; the success screen then waits for its button.
TEST_F(GameRenderTest, AfterAWonStageTheSuccessScreenShowsItsButton) {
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
    StepFrames(60);
    ASSERT_TRUE(screen->button && screen->button->GetGameObject().IsActiveInHierarchy());

    ExpectDrawnButton(Frame(), screen->button->GetGameObject());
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
