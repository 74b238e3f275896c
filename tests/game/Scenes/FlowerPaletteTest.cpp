#include "LevelEditor/Flower.h"
#include "Scenes/BoardTemplates.h"
#include "Scenes/GardenColors.h"
#include "Scenes/GardenMeshes.h"
#include "Scenes/PlaySceneValues.h"
#include "engine/Color/ColorVision.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/MeshLibrary.h"
#include "support/GameTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Engine::ColorVision;
using Vision = ColorVision::Vision;

// The colours a stage can hold, by their material numbers; play shares numbers 1-12 out among colours
// 1-12 and gives 13 and 14 their own.
constexpr size_t FIRST_COLOR = 1;
constexpr size_t LAST_COLOR = 14;
constexpr double MIN_DIFFERENCE = 20.0;
constexpr double MIN_DICHROMAT_DIFFERENCE = 10.0;
constexpr double MIN_GARDEN_DIFFERENCE = 15.0;
// Non-text graphics need 3:1 to be made out.
constexpr double MIN_MARK_CONTRAST = 3.0;

const struct {
    Vision vision;
    const char* name;
} VISIONS[] = {
    {Vision::Normal, "normal vision"},
    {Vision::Protanopia, "protanopia"},
    {Vision::Deuteranopia, "deuteranopia"},
    {Vision::Tritanopia, "tritanopia"},
};

const struct {
    const char* name;
    glm::vec4 color;
} GARDEN[] = {
    {"lawn", Game::GardenColors::LAWN}, {"stripe", Game::GardenColors::LAWN_STRIPE},
    {"leaf", Game::GardenColors::LEAF}, {"sepal", Game::GardenColors::SEPAL},
    {"soil", Game::GardenColors::SOIL},
};

std::string Hex(glm::dvec3 color) {
    const auto byte = [](double channel) { return static_cast<int>(std::lround(channel * 255.0)); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.x), byte(color.y), byte(color.z));
}

// Which cells of a grid over the mark's square its triangles cover, seen from the front.
constexpr int GRID = 32;
std::vector<bool> Coverage(const Engine::MeshData& mesh) {
    const float half = 1.3f * Game::GardenMeshes::MARK_REACH;
    std::vector<bool> covered(GRID * GRID, false);
    const auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a(mesh.vertices[mesh.indices[i]].position);
        const glm::vec2 b(mesh.vertices[mesh.indices[i + 1]].position);
        const glm::vec2 c(mesh.vertices[mesh.indices[i + 2]].position);
        for (int cell = 0; cell < GRID * GRID; ++cell) {
            const glm::vec2 p =
                glm::vec2(static_cast<float>(cell % GRID) + 0.5f, static_cast<float>(cell / GRID) + 0.5f) *
                    (2.0f * half / GRID) -
                glm::vec2(half);
            const float ab = cross(a, b, p), bc = cross(b, c, p), ca = cross(c, a, p);
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))
                covered[static_cast<size_t>(cell)] =
                    covered[static_cast<size_t>(cell)] || cross(a, b, c) != 0.0f;
        }
    }
    return covered;
}

// The share of the larger mark that the other does not cover in the same place.
double Unlike(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t differing = 0;
    for (size_t cell = 0; cell < a.size(); ++cell)
        differing += a[cell] != b[cell] ? 1 : 0;
    const auto area = std::max(std::count(a.begin(), a.end(), true), std::count(b.begin(), b.end(), true));
    return area == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(area);
}

} // namespace

// The palette as the game has it: the colours of the scene's materials, and the marks and petal shapes of
// the flower template made from them.
class FlowerPaletteTest : public GameTest {
protected:
    FlowerPaletteTest() {
        for (const glm::vec4 color : values.materials)
            colors.emplace_back(color);
    }

    // The differences of every two colours as seen with the vision, printed as a table.
    std::vector<std::vector<double>> Differences(Vision vision, const char* name) const {
        std::vector<std::vector<double>> table(LAST_COLOR + 1, std::vector<double>(LAST_COLOR + 1, 0.0));
        std::string text = fmt::format("CIEDE2000, {}\n    ", name);
        for (size_t b = FIRST_COLOR; b <= LAST_COLOR; ++b)
            text += fmt::format("{:>5}", b);
        for (size_t a = FIRST_COLOR; a <= LAST_COLOR; ++a) {
            text += fmt::format("\n{:>3} ", a);
            for (size_t b = FIRST_COLOR; b <= LAST_COLOR; ++b) {
                table[a][b] = ColorVision::Difference(colors[a], colors[b], vision);
                text += a == b ? "    -" : fmt::format("{:5.1f}", table[a][b]);
            }
        }
        std::cout << text << "\n\n";
        return table;
    }

    const Game::PlaySceneValues values = Game::PlaySceneValues::Load();
    const Game::BoardTemplates templates = Game::BoardTemplates::Make(values);
    const LevelEditor::Flower& flower =
        *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    std::vector<glm::dvec3> colors;
};

// The first eight come from a set made for colour-blind players, the rest were chosen to keep its distances.
// Play deals numbers 1-12 out among the colours at random, so any of them can meet on a board: all fourteen
// are held to the set's distances.
TEST_F(FlowerPaletteTest, EveryTwoColoursStayApartForNormalAndDichromatVision) {
    ASSERT_GT(colors.size(), LAST_COLOR);
    std::string legend = "Flower colours by material number:";
    for (size_t number = FIRST_COLOR; number <= LAST_COLOR; ++number)
        legend += fmt::format(" {}={}", number, Hex(colors[number]));
    std::cout << legend << "\n\n";
    for (const auto& [vision, name] : VISIONS) {
        const auto table = Differences(vision, name);
        const double least = vision == Vision::Normal ? MIN_DIFFERENCE : MIN_DICHROMAT_DIFFERENCE;
        for (size_t a = FIRST_COLOR; a <= LAST_COLOR; ++a)
            for (size_t b = a + 1; b <= LAST_COLOR; ++b)
                EXPECT_GE(table[a][b], least) << name << ": colours " << a << " and " << b;
    }
}

TEST_F(FlowerPaletteTest, EveryColourStandsApartFromTheLawnTheLeavesAndTheSoil) {
    ASSERT_GT(colors.size(), LAST_COLOR);
    std::string text = "CIEDE2000 from the garden\n    ";
    for (const auto& [name, color] : GARDEN)
        text += fmt::format("{:>7}", name);
    for (size_t number = FIRST_COLOR; number <= LAST_COLOR; ++number) {
        text += fmt::format("\n{:>3} ", number);
        for (const auto& [name, color] : GARDEN) {
            const double difference = ColorVision::Difference(colors[number], glm::dvec3(color));
            text += fmt::format("{:7.1f}", difference);
            EXPECT_GE(difference, MIN_GARDEN_DIFFERENCE) << "colour " << number << " on the " << name;
        }
    }
    std::cout << text << "\n\n";
}

TEST_F(FlowerPaletteTest, EveryTwoColoursDifferInMarkOrPetalShapeAndEveryMarkStandsOutOfItsColour) {
    ASSERT_GT(flower.shared->marks.size(), LAST_COLOR);
    ASSERT_GT(flower.shared->materialMeshes.size(), LAST_COLOR);
    std::vector<std::vector<bool>> coverage(LAST_COLOR + 1);
    for (size_t number = FIRST_COLOR; number <= LAST_COLOR; ++number) {
        const LevelEditor::Flower::Mark& mark = flower.shared->marks[number];
        ASSERT_TRUE(Engine::MeshLibrary::Has(mark.mesh)) << number;
        coverage[number] = Coverage(Engine::MeshLibrary::Get(mark.mesh));
        EXPECT_GT(std::count(coverage[number].begin(), coverage[number].end(), true), GRID * GRID / 10)
            << "mark " << number << " is big enough to see";
        EXPECT_GE(ColorVision::ContrastRatio(colors[number], glm::dvec3(mark.ink.GetColor())),
                  MIN_MARK_CONTRAST)
            << "the ink of mark " << number;
    }
    for (size_t a = FIRST_COLOR; a <= LAST_COLOR; ++a)
        for (size_t b = a + 1; b <= LAST_COLOR; ++b)
            EXPECT_TRUE(Unlike(coverage[a], coverage[b]) > 0.25 ||
                        flower.shared->materialMeshes[a] != flower.shared->materialMeshes[b])
                << "colours " << a << " and " << b << " share a mark and a petal shape";
}
