#include "GameRenderTest.h"
#include "RenderPixels.h"

#include "LevelEditor/GameController.h"
#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "UI/SettingsButton.h"
#include "Yarv/SettingsScreen.h"
#include "engine/Color/ColorVision.h"
#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/MeshLibrary.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Level 3's first stage shows a tutorial hint and is followed by a second stage.
constexpr int32_t HINT_LEVEL = 3;
constexpr int LAYOUT_SETTLE_FRAMES = 30;
// Into the camera's exit move, half way to the end of the board's stage.
constexpr int MID_MOVE_FRAMES = 18;
constexpr float MIN_CONTRAST = 4.5f;
// Pixels round a label's rectangle that count as what is behind it.
constexpr int SURROUND = 3;

struct Aspect {
    const char* name;
    int width;
    int height;
};
// The narrowest and widest screens the layout serves, and the portrait design between them.
constexpr Aspect ASPECTS[] = {{"9:21", 360, 840}, {"9:16", 540, 960}, {"4:3", 720, 540}};

// WCAG relative luminance of a pixel.
float Luminance(glm::u8vec4 pixel) {
    return static_cast<float>(Engine::ColorVision::Luminance(glm::dvec3(pixel) / 255.0));
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

struct PixelBox {
    glm::ivec2 min;
    glm::ivec2 max;
};

PixelBox BoxOf(const Engine::PixelImage& image, const Engine::GameObject& element, int grow = 0) {
    const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(element);
    return {glm::max(glm::ivec2(rect.min) - grow, glm::ivec2(0)),
            glm::min(glm::ivec2(rect.max) + grow, glm::ivec2(image.width, image.height))};
}

bool Contains(const PixelBox& box, glm::ivec2 pixel) {
    return pixel.x >= box.min.x && pixel.y >= box.min.y && pixel.x < box.max.x && pixel.y < box.max.y;
}

// A white label's ink (its lightest pixel) against the lightest tenth of the pixels just round its
// rectangle, so a light patch behind part of it counts.
float LabelContrast(const Engine::PixelImage& image, const Engine::GameObject& label) {
    const PixelBox inner = BoxOf(image, label);
    const PixelBox outer = BoxOf(image, label, SURROUND);
    float ink = 0.0f;
    std::vector<float> around;
    for (int y = outer.min.y; y < outer.max.y; ++y)
        for (int x = outer.min.x; x < outer.max.x; ++x) {
            const float luminance = Luminance(image.At(x, y));
            if (Contains(inner, {x, y}))
                ink = std::max(ink, luminance);
            else
                around.push_back(luminance);
        }
    if (around.empty())
        return 0.0f;
    std::sort(around.begin(), around.end());

    return Contrast(ink, around[around.size() * 9 / 10]);
}

// A white label on a control of its own size: its ink (the lightest pixel) against the control's colour,
// which most of its rectangle shows.
float InkOnControlContrast(const Engine::PixelImage& image, const Engine::GameObject& label) {
    const PixelBox box = BoxOf(image, label);
    std::vector<float> inside;
    for (int y = box.min.y; y < box.max.y; ++y)
        for (int x = box.min.x; x < box.max.x; ++x)
            inside.push_back(Luminance(image.At(x, y)));
    if (inside.empty())
        return 0.0f;
    std::sort(inside.begin(), inside.end());
    return Contrast(inside.back(), inside[inside.size() / 2]);
}

// The share of the frame taken by its most common colour, each channel in sixteen steps.
float LargestColourShare(const Engine::PixelImage& image) {
    std::map<int, int> counts;
    int largest = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 pixel = image.At(x, y);
            largest = std::max(largest, ++counts[(pixel.x >> 4) << 8 | (pixel.y >> 4) << 4 | (pixel.z >> 4)]);
        }
    return static_cast<float>(largest) / static_cast<float>(image.width * image.height);
}

} // namespace

class PlayLayoutLooksTest : public GameRenderTest {
protected:
    PlayLayoutLooksTest() {
        StartLevel(HINT_LEVEL);
        StepFrames(LAYOUT_SETTLE_FRAMES);
        plate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    }

    void Resize(const Aspect& aspect) {
        Engine::Screen::SetSize(aspect.width, aspect.height);
        // The framing follows the new size in its next update.
        StepFrames(1);
    }

    // The labels on screen now: the level and stage and every hint shown.
    std::vector<const Engine::GameObject*> Labels() const {
        std::vector<const Engine::GameObject*> labels{&plate->levelNameText->GetGameObject(),
                                                      &plate->stageText->GetGameObject()};
        for (const auto& hint : plate->tutorialObjects)
            if (const auto* text = hint->GetComponentInChildren<Engine::Text>();
                text && hint->IsActiveInHierarchy())
                labels.push_back(&text->GetGameObject());
        return labels;
    }

    void ExpectReadableLabels(const std::string& when) {
        const Engine::PixelImage image = Frame();
        for (const Engine::GameObject* label : Labels())
            EXPECT_GE(LabelContrast(image, *label), MIN_CONTRAST)
                << when << ": " << label->GetComponent<Engine::Text>()->GetText();
    }

    Modules::UI::LevelInfoPlate::LevelInfoPlate* plate = nullptr;
};

TEST_F(PlayLayoutLooksTest, EveryLabelReadsAtLeastFourAndAHalfToOneInPlayAndMidMoveAtEveryAspect) {
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(Labels().size(), 3u) << "level 3 starts with its hint";
    for (const Aspect& aspect : ASPECTS) {
        Resize(aspect);
        ExpectReadableLabels(std::string("in play at ") + aspect.name);
    }
    auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    controller->StageIndex = 2;
    controller->StageEndAnimation([controller] { controller->ReloadLevelForStage(); });
    StepFrames(MID_MOVE_FRAMES);
    const float cameraX = Engine::Camera::Main()->GetTransform().GetPosition().x;
    ASSERT_GT(cameraX, 5.0f) << "the camera has left the board";
    ASSERT_LT(cameraX, 25.0f);
    for (const Aspect& aspect : ASPECTS) {
        Resize(aspect);
        ExpectReadableLabels(std::string("mid move at ") + aspect.name);
    }
}

// The settings' buttons and their on and off badges carry white labels on colour.
TEST_F(PlayLayoutLooksTest, ThePopUpControlsWhiteLabelsReadAtLeastFourAndAHalfToOne) {
    // Sound off and haptics on, so both badges show.
    Modules::Utility::LocalPersistence::PersistenceManager::Set(
        Modules::Audio::AudioManager::PersistedTypes::SoundOn, false);
    Modules::UI::ScreenManager::ScreenManager::ShowScreen(
        Modules::UI::ScreenManager::ScreenType::DefaultSettingsScreen);
    StepThroughScreenTransition();
    const auto* screen = Engine::FindFirstObjectOfType<Yarv::SettingsScreen>();
    ASSERT_NE(screen, nullptr);
    const Engine::PixelImage image = Frame();
    int labels = 0;
    const auto isOnTheScreen = [screen](const Engine::Transform* transform) {
        for (; transform; transform = transform->GetParent())
            if (&transform->GetGameObject() == &screen->GetGameObject())
                return true;
        return false;
    };
    for (const Engine::Text* text : RenderPixels::Live<Engine::Text>()) {
        const Engine::Transform* parent = text->GetTransform().GetParent();
        if (!isOnTheScreen(parent) || text->GetColor() != glm::vec4(1.0f) ||
            !parent->GetGameObject().GetComponent<Engine::Image>())
            continue;
        ++labels;
        EXPECT_GE(InkOnControlContrast(image, text->GetGameObject()), MIN_CONTRAST) << text->GetText();
    }
    EXPECT_EQ(labels, 5) << "two toggles, their two badges shown, the close button";
}

// Over the whole move to the next stage, the camera passes over garden: no colour fills half the frame,
// as the empty backdrop did.
TEST_F(PlayLayoutLooksTest, TheCameraPassesOverGardenAllTheWayToTheNextStage) {
    auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    controller->StageIndex = 2;
    controller->StageEndAnimation([controller] { controller->ReloadLevelForStage(); });
    for (const Aspect& aspect : {ASPECTS[0], ASPECTS[2]}) {
        Resize(aspect);
        for (int step = 0; step < 4; ++step) {
            StepFrames(18);
            const float cameraX = Engine::Camera::Main()->GetTransform().GetPosition().x;
            EXPECT_LT(LargestColourShare(Frame()), 0.5f) << aspect.name << " with the camera at " << cameraX;
        }
        controller->StageIndex = 2;
        controller->StageEndAnimation([controller] { controller->ReloadLevelForStage(); });
    }
}

// The settings gear: a round button drawn with its white icon, wholly inside the plate's rectangle, on
// the narrowest and the widest screen.
TEST_F(PlayLayoutLooksTest, TheSettingsGearIsARoundButtonInsideThePlate) {
    auto* settings = Engine::FindFirstObjectOfType<UI::SettingsButton>();
    ASSERT_NE(settings, nullptr);
    const Engine::GameObject& button = settings->GetGameObject();
    ASSERT_EQ(button.GetTransform().GetParent(), &plate->GetTransform());
    const auto* icon = button.GetTransform().GetChild(0).GetGameObject().GetComponent<Engine::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetShape(), Engine::ImageShape::Gear);
    const glm::vec3 face = button.GetComponent<Engine::Image>()->GetColor();
    for (const Aspect& aspect : {ASPECTS[0], ASPECTS[2]}) {
        Resize(aspect);
        const Engine::PixelImage image = Frame();
        const PixelBox plateBox = BoxOf(image, plate->GetGameObject());
        const PixelBox buttonBox = BoxOf(image, button);
        int facePixels = 0, iconPixels = 0, iconOutsidePlate = 0;
        for (int y = buttonBox.min.y - SURROUND; y < buttonBox.max.y + SURROUND; ++y)
            for (int x = buttonBox.min.x - SURROUND; x < buttonBox.max.x + SURROUND; ++x) {
                const glm::vec3 pixel = glm::vec3(image.At(x, y)) / 255.0f;
                const bool white = glm::all(glm::greaterThan(pixel, glm::vec3(0.95f)));
                facePixels += glm::distance(pixel, face) < 0.03f ? 1 : 0;
                iconPixels += white ? 1 : 0;
                iconOutsidePlate += white && !Contains(plateBox, {x, y}) ? 1 : 0;
            }
        const glm::ivec2 size = buttonBox.max - buttonBox.min;
        EXPECT_NEAR(size.x, size.y, 1) << aspect.name << ": round";
        EXPECT_TRUE(Contains(plateBox, buttonBox.min) && Contains(plateBox, buttonBox.max - 1))
            << aspect.name;
        // A disc fills 79% of its square; the icon, a ring with teeth, a good part of the rest.
        EXPECT_GT(facePixels, size.x * size.y * 2 / 5) << aspect.name;
        EXPECT_GT(iconPixels, size.x * size.y / 8) << aspect.name;
        EXPECT_EQ(iconOutsidePlate, 0) << aspect.name;
        // The gear's hole shows the face.
        const glm::ivec2 middle = (buttonBox.min + buttonBox.max) / 2;
        EXPECT_LT(glm::distance(glm::vec3(image.At(middle.x, middle.y)) / 255.0f, face), 0.03f)
            << aspect.name;
        // The corners of the square are the plate's, not the button's.
        const glm::vec3 corner = glm::vec3(image.At(buttonBox.min.x, buttonBox.min.y)) / 255.0f;
        EXPECT_LT(glm::distance(corner, glm::vec3(Modules::UI::LevelInfoPlate::PLATE_COLOR)), 0.03f)
            << aspect.name;
    }
}

// On the narrowest screen the board's hedge shows whole: its outermost bushes end inside the frame, and
// the garden's hedge carries on beyond them to the frame's edges.
TEST_F(PlayLayoutLooksTest, OnTheNarrowestScreenTheHedgeIsNotClipped) {
    Resize(ASPECTS[0]);
    const Engine::PixelImage image = Frame();
    const auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    const glm::vec3 hedge = controller->topLand->GetPosition();
    float left = 0.0f, right = 0.0f, foot = 0.0f;
    for (const Engine::MeshVertex& vertex : Engine::MeshLibrary::Get("top_land").vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        // The bushes stand towards the viewer, the wall does not.
        if (vertex.position.z < -0.1f)
            foot = vertex.position.y;
    }
    for (const float end : {left, right}) {
        const glm::ivec2 pixel = OnScreen(hedge + glm::vec3(end, foot, 0.0f));
        EXPECT_TRUE(pixel.x > 0 && pixel.x < image.width - 1)
            << "the hedge's end at " << end << " shows at x " << pixel.x;
        // Just beyond the board's hedge, at the frame's edge: the garden's hedge, as green as the board's.
        const glm::ivec2 edge{end < 0.0f ? 0 : image.width - 1, pixel.y};
        const glm::vec3 beyond = glm::vec3(image.At(edge.x, edge.y)) / 255.0f;
        EXPECT_GT(beyond.y, beyond.x + 0.1f) << "green at the edge, x " << edge.x;
    }
}

// The exit move ends on one side of the board and the entry move starts on the other; the garden is the
// same there, so the camera's jump from one to the other does not show.
TEST_F(PlayLayoutLooksTest, TheCamerasJumpBetweenTheMovesDoesNotShow) {
    Engine::Transform& camera = Engine::Camera::Main()->GetTransform();
    const auto frameAt = [&](float x) {
        camera.SetPosition({x, camera.GetPosition().y, camera.GetPosition().z});
        return Frame();
    };
    using LevelEditor::GameController;
    for (const Aspect& aspect : {ASPECTS[0], ASPECTS[2]}) {
        Resize(aspect);
        const Engine::PixelImage exit = frameAt(GameController::CAMERA_EXIT_X);
        const Engine::PixelImage entry = frameAt(GameController::CAMERA_ENTRY_X);
        int differing = 0;
        for (int y = 0; y < exit.height; ++y)
            for (int x = 0; x < exit.width; ++x)
                differing +=
                    glm::distance(glm::vec3(exit.At(x, y)), glm::vec3(entry.At(x, y))) > 12.0f ? 1 : 0;
        EXPECT_LT(differing, exit.width * exit.height / 100) << aspect.name;
    }
}
