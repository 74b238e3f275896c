#include "Scenes/GardenMeshes.h"

#include "Scenes/MeshBuilder.h"
#include "engine/Render/MeshLibrary.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::MeshData;

// Round shapes stand under a tenth of the screen's width, where a segment's chord strays from the circle by
// under a third of a pixel; four segments to each of a heart's eight ripples.
constexpr int ROUND_SEGMENTS = 32;
constexpr int PETAL_SEGMENTS = 72;
// Eight segments to each of a bud's five ridges or sepals, each tip on a vertex.
constexpr int BUD_SEGMENTS = 40;
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 TOWARDS_VIEWER{0.0f, 0.0f, -1.0f};

// Sizes in world units. Nodes stand 1.2 apart and slots 0.8, so a flower stays under 0.8 across.
constexpr float PETAL_RADIUS = 0.38f;
constexpr float PETAL_BASE = -0.03f;
constexpr float HEART_RADIUS = 0.13f;
constexpr float BUD_RADIUS = 0.26f;
constexpr float CRATE_HALF = 0.46f;
constexpr float CRATE_DEPTH = 0.62f;
constexpr float LOG_OUTER = 0.46f;
constexpr float LOG_INNER = 0.33f;
constexpr float LOG_BACK = 0.05f;
constexpr float LOG_FRONT = -0.4f;
constexpr float SLOT_SPACING = 0.8f;
// The outermost bush middle of the board's hedge; its bushes end within the framed half width.
constexpr float HEDGE_BUSH_SPAN = 3.12f;
constexpr float GARDEN_PLOT_WIDTH = GardenMeshes::GARDEN_PLOT_WIDTH;
constexpr int GARDEN_PLOTS_PER_SIDE = GardenMeshes::GARDEN_PLOTS_PER_SIDE;
constexpr float GARDEN_REACH = GARDEN_PLOT_WIDTH * (static_cast<float>(GARDEN_PLOTS_PER_SIDE) + 0.5f);
constexpr int HEDGE_BUSHES_PER_PLOT = 18;
constexpr float HEDGE_BUSH_SPACING = GARDEN_PLOT_WIDTH / static_cast<float>(HEDGE_BUSHES_PER_PLOT);

enum class PetalTip { Round, Pointed, Notched };

// Counts and tips vary independently, so every one of the twelve shapes is its own.
constexpr std::array<int, 4> PETAL_COUNTS{5, 6, 4, 8};
constexpr std::array<PetalTip, 3> PETAL_TIPS{PetalTip::Round, PetalTip::Pointed, PetalTip::Notched};

// The radius factor across one petal, phase 0 and 1 at the gaps, 0.5 at the tip.
float PetalProfile(PetalTip tip, float phase) {
    const float swell = std::sin(glm::pi<float>() * phase);
    switch (tip) {
    case PetalTip::Pointed:
        return 0.4f + 0.6f * std::pow(1.0f - std::abs(2.0f * phase - 1.0f), 0.55f);
    case PetalTip::Notched: {
        const float notch = (phase - 0.5f) / 0.08f;
        return 0.45f + 0.55f * std::sqrt(swell) - 0.2f * std::exp(-notch * notch);
    }
    case PetalTip::Round:
        break;
    }
    return 0.45f + 0.55f * std::sqrt(swell);
}

// Where an angle about the flower's middle falls across its petals; the first petal's tip points up.
float PetalPhase(float angle, int count) {
    const float turns =
        (angle - glm::half_pi<float>()) / glm::two_pi<float>() * static_cast<float>(count) + 0.5f;
    return turns - std::floor(turns);
}

MeshData Petals(size_t shape) {
    const int count = PETAL_COUNTS[shape % PETAL_COUNTS.size()];
    const PetalTip tip = PETAL_TIPS[shape / PETAL_COUNTS.size() % PETAL_TIPS.size()];
    // A low dome over the petals' outline, with the first petal pointing up.
    const std::vector<glm::vec2> profile{
        {1.0f, 0.0f}, {0.93f, 0.05f}, {0.72f, 0.09f}, {0.38f, 0.11f}, {0.0f, 0.115f}};
    std::vector<glm::vec2> scaled;
    for (const glm::vec2 point : profile)
        scaled.emplace_back(point.x * PETAL_RADIUS, point.y);
    const auto outline = [count, tip](float angle) { return PetalProfile(tip, PetalPhase(angle, count)); };
    return MeshBuilder()
        .Revolve(scaled, PETAL_SEGMENTS, {0.0f, 0.0f, PETAL_BASE}, TOWARDS_VIEWER, outline)
        .Build();
}

// A flat shape of a mark, star-shaped about its centre.
struct MarkPart {
    std::vector<glm::vec2> outline;
    glm::vec2 centre{0.0f};
};

constexpr float MARK_THICKNESS = 0.012f;
constexpr float REACH = GardenMeshes::MARK_REACH;

// Points round centre, counter-clockwise from startAngle (radians from +x), at the radius radiusOf gives.
MarkPart Around(int count, glm::vec2 centre, const std::function<float(int)>& radiusOf,
                float startAngle = glm::half_pi<float>(), glm::vec2 stretch = glm::vec2(1.0f)) {
    MarkPart part{{}, centre};
    for (int index = 0; index < count; ++index) {
        const float angle =
            startAngle + glm::two_pi<float>() * static_cast<float>(index) / static_cast<float>(count);
        part.outline.push_back(centre +
                               stretch * radiusOf(index) * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return part;
}

MarkPart Polygon(int corners, float radius, float startAngle = glm::half_pi<float>(),
                 glm::vec2 centre = glm::vec2(0.0f), glm::vec2 stretch = glm::vec2(1.0f)) {
    return Around(
        corners, centre, [radius](int) { return radius; }, startAngle, stretch);
}

MarkPart Dot(float radius, glm::vec2 centre = glm::vec2(0.0f)) {
    return Polygon(16, radius, 0.0f, centre);
}

MarkPart Star(int points, float outer, float inner) {
    return Around(2 * points, glm::vec2(0.0f),
                  [outer, inner](int index) { return index % 2 ? inner : outer; });
}

// A rectangle of half size turned by angle (radians) about its centre.
MarkPart Bar(glm::vec2 halfSize, float angle = 0.0f, glm::vec2 centre = glm::vec2(0.0f)) {
    const glm::vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
    MarkPart part{{}, centre};
    for (const glm::vec2 corner : {glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
        part.outline.push_back(centre + along * corner.x * halfSize.x + across * corner.y * halfSize.y);
    return part;
}

// The classic heart curve, scaled to the mark's reach; its fan's centre sits low enough to see the whole
// outline, the dip between the lobes too.
MarkPart HeartShape() {
    constexpr int POINTS = 24;
    MarkPart part{{}, {0.0f, -0.1f * REACH}};
    for (int index = 0; index < POINTS; ++index) {
        // Round from the bottom tip, counter-clockwise on screen.
        const float t = glm::pi<float>() + glm::two_pi<float>() * static_cast<float>(index) / POINTS;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        part.outline.push_back(glm::vec2(-x, y + 2.5f) * (REACH / 16.0f));
    }
    return part;
}

MeshData Mark(std::initializer_list<MarkPart> parts) {
    MeshBuilder builder;
    for (const MarkPart& part : parts)
        builder.Plate(part.outline, part.centre, 0.0f, -MARK_THICKNESS);
    return builder.Build();
}

MeshData RingMark() {
    const std::vector<glm::vec2> ring{
        {REACH, 0.0f}, {REACH, MARK_THICKNESS}, {0.58f * REACH, MARK_THICKNESS}, {0.58f * REACH, 0.0f}};
    return MeshBuilder().Revolve(ring, 20).Build();
}

// The marks in order of material number from 1: shapes that stay apart at a glance, in the bloom's heart
// and on a bud alike, and that a player can name.
MeshData MarkShape(size_t shape) {
    constexpr float QUARTER = glm::quarter_pi<float>();
    switch (shape) {
    case 0:
        return Mark({Dot(0.62f * REACH)});
    case 1:
        return RingMark();
    case 2:
        return Mark({Polygon(3, 1.1f * REACH)});
    case 3:
        return Mark({Polygon(4, 1.02f * REACH, QUARTER)});
    case 4:
        return Mark({Polygon(4, REACH, glm::half_pi<float>(), glm::vec2(0.0f), {0.65f, 1.0f})});
    case 5:
        return Mark({Star(5, 1.15f * REACH, 0.5f * REACH)});
    case 6:
        return Mark({Bar({REACH, 0.28f * REACH}), Bar({REACH, 0.28f * REACH}, glm::half_pi<float>())});
    case 7:
        return Mark(
            {Bar({1.05f * REACH, 0.26f * REACH}, QUARTER), Bar({1.05f * REACH, 0.26f * REACH}, -QUARTER)});
    case 8:
        return Mark({Bar({REACH, 0.34f * REACH})});
    case 9:
        return Mark({Dot(0.42f * REACH, {-0.55f * REACH, 0.0f}), Dot(0.42f * REACH, {0.55f * REACH, 0.0f})});
    case 10:
        return Mark({Polygon(3, 1.1f * REACH, -glm::half_pi<float>())});
    case 11: {
        const auto dot = [](float degrees) {
            const float angle = glm::radians(degrees);
            return Dot(0.36f * REACH, 0.58f * REACH * glm::vec2(std::cos(angle), std::sin(angle)));
        };
        return Mark({dot(90.0f), dot(210.0f), dot(330.0f)});
    }
    case 12:
        return Mark({Bar({0.22f * REACH, 0.9f * REACH}, 0.0f, {-0.42f * REACH, 0.0f}),
                     Bar({0.22f * REACH, 0.9f * REACH}, 0.0f, {0.42f * REACH, 0.0f})});
    default:
        return Mark({HeartShape()});
    }
}

// Dome profile of radius r and height h, rim first.
std::vector<glm::vec2> Dome(float radius, float height, int rings = 6) {
    std::vector<glm::vec2> profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = glm::half_pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        profile.emplace_back(ring == rings ? 0.0f : radius * std::cos(angle), height * std::sin(angle));
    }
    return profile;
}

MeshData Heart() {
    return MeshBuilder()
        .Revolve(Dome(HEART_RADIUS, 0.09f), ROUND_SEGMENTS, {0.0f, 0.0f, PETAL_BASE - 0.1f}, TOWARDS_VIEWER,
                 [](float angle) { return 1.0f + 0.06f * std::cos(8.0f * angle); })
        .Build();
}

// A closed bud as the board shows it from the front: a drop pointing up, ridged by its folded petals.
MeshData Bud() {
    const std::vector<glm::vec2> profile{{BUD_RADIUS, 0.0f},          {BUD_RADIUS * 0.97f, 0.1f},
                                         {BUD_RADIUS * 0.82f, 0.2f},  {BUD_RADIUS * 0.55f, 0.28f},
                                         {BUD_RADIUS * 0.25f, 0.32f}, {0.0f, 0.33f}};
    return MeshBuilder()
        .Revolve(profile, BUD_SEGMENTS, glm::vec3(0.0f), TOWARDS_VIEWER,
                 [](float angle) {
                     const float towardsTip = std::pow(0.5f + 0.5f * std::sin(angle), 6.0f);
                     return 1.0f + 0.65f * towardsTip + 0.05f * std::cos(5.0f * angle);
                 })
        .Build();
}

MeshData Sepals() {
    return MeshBuilder()
        .Revolve(Dome(0.34f, 0.05f, 3), BUD_SEGMENTS, {0.0f, 0.0f, 0.02f}, TOWARDS_VIEWER,
                 [](float angle) {
                     return PetalProfile(PetalTip::Pointed, PetalPhase(angle + glm::pi<float>() / 5.0f, 5));
                 })
        .Build();
}

// A blade from its stalk at the origin along +y, its midrib raised towards the viewer.
MeshData Leaf() {
    constexpr float LENGTH = 0.44f, HALF_WIDTH = 0.13f;
    return MeshBuilder()
        .Sheet(
            [](float u, float v) {
                const float across = 2.0f * u - 1.0f;
                const float swell = std::pow(std::sin(glm::pi<float>() * v), 0.7f);
                return glm::vec3(across * HALF_WIDTH * swell, v * LENGTH,
                                 -0.05f * swell * (1.0f - across * across) + 0.02f * std::abs(across));
            },
            6, 10)
        .Build();
}

MeshData CrateWall() {
    return MeshBuilder()
        .Box({0.0f, 0.0f, -CRATE_DEPTH / 2.0f}, {CRATE_HALF, 0.04f, CRATE_DEPTH / 2.0f})
        .Build();
}

MeshData CratePlank() {
    return MeshBuilder().Box(glm::vec3(0.0f), {CRATE_HALF - 0.05f, 0.135f, 0.035f}).Build();
}

// Between the walls, just behind the planks.
MeshData CrateLid() {
    return MeshBuilder().Box(glm::vec3(0.0f), {CRATE_HALF - 0.05f, CRATE_HALF - 0.05f, 0.01f}).Build();
}

MeshData CrateBrace() {
    return MeshBuilder()
        .Box(glm::vec3(0.0f), {CRATE_HALF * 1.25f, 0.06f, 0.03f}, {0.0f, 0.0f, 45.0f})
        .Build();
}

// A hollow log seen end on: bark outside, the hole the front flower stands in.
MeshData Log() {
    const std::vector<glm::vec2> ring{
        {LOG_OUTER, -LOG_BACK}, {LOG_OUTER, -LOG_FRONT}, {LOG_INNER, -LOG_FRONT}, {LOG_INNER, -LOG_BACK}};
    return MeshBuilder()
        .Revolve(ring, 48, glm::vec3(0.0f), TOWARDS_VIEWER,
                 [](float angle) {
                     return 1.0f + 0.035f * std::sin(11.0f * angle) + 0.02f * std::sin(3.0f * angle);
                 })
        .Build();
}

// The cut face at the log's front, ringed like a stump, inside a rim of bark.
MeshData LogRim() {
    std::vector<glm::vec2> face;
    constexpr int RIDGES = 3;
    for (int step = 0; step <= 2 * RIDGES; ++step) {
        const float t = static_cast<float>(step) / (2.0f * RIDGES);
        face.emplace_back(glm::mix(LOG_OUTER * 0.88f, LOG_INNER * 1.02f, t),
                          -LOG_FRONT + 0.01f + static_cast<float>(step % 2) * 0.012f);
    }
    return MeshBuilder().Revolve(face, 48, glm::vec3(0.0f), TOWARDS_VIEWER).Build();
}

// The dark inside of the hollow, seen through its mouth.
MeshData LogHollow() {
    const std::vector<glm::vec2> disc{{LOG_INNER, 0.0f}, {0.0f, 0.0f}};
    // In front of the channel running under the log, behind the flower in its mouth.
    return MeshBuilder().Revolve(disc, 48, {0.0f, 0.0f, -0.08f}, TOWARDS_VIEWER).Build();
}

// The round plaque the tunnel's count is written on.
MeshData LogTag() {
    const std::vector<glm::vec2> disc{{0.2f, 0.0f}, {0.2f, 0.03f}, {0.17f, 0.045f}, {0.0f, 0.045f}};
    return MeshBuilder().Revolve(disc, ROUND_SEGMENTS, {0.0f, 0.0f, -0.52f}, TOWARDS_VIEWER).Build();
}

// A woven bowl standing open to the top, its rim just under the flower's middle.
MeshData Basket() {
    const std::vector<glm::vec2> wall{{0.0f, -0.33f}, {0.2f, -0.33f},  {0.27f, -0.24f}, {0.3f, -0.16f},
                                      {0.29f, -0.1f}, {0.32f, -0.02f}, {0.31f, 0.04f},  {0.35f, 0.08f},
                                      {0.36f, 0.11f}, {0.33f, 0.13f},  {0.3f, 0.1f},    {0.27f, -0.25f},
                                      {0.0f, -0.28f}};
    return MeshBuilder()
        .Revolve(wall, 48, glm::vec3(0.0f), UP,
                 [](float angle) { return 1.0f + 0.025f * std::cos(18.0f * angle); })
        .Build();
}

// Baskets side by side, one slot apart, centred on the middle.
MeshData Baskets(int count) {
    const MeshData one = Basket();
    MeshBuilder builder;
    for (int index = 0; index < count; ++index)
        builder.Append(
            one,
            {(static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * SLOT_SPACING, 0.0f, 0.0f});
    return builder.Build();
}

// A shallow round hollow in the shelf where a flower lands.
MeshData Slot() {
    const std::vector<glm::vec2> dish{
        {0.37f, 0.0f}, {0.38f, 0.02f}, {0.35f, 0.035f}, {0.31f, 0.015f}, {0.0f, 0.01f}};
    return MeshBuilder().Revolve(dish, ROUND_SEGMENTS, {0.0f, 0.0f, 0.04f}, TOWARDS_VIEWER).Build();
}

MeshData RoundedPlate(glm::vec2 halfSize, float radius, glm::vec2 centre, float back, float front) {
    std::vector<glm::vec2> outline = MeshBuilder::RoundedRectangle(halfSize, radius);
    for (glm::vec2& point : outline)
        point += centre;
    return MeshBuilder().Plate(outline, centre, back, front).Build();
}

// The lawn the nodes stand on, and its darker edge behind it.
MeshData Board() {
    return RoundedPlate({3.15f, 4.3f}, 0.6f, {0.0f, 4.0f}, 0.3f, 0.06f);
}

MeshData BoardEdge() {
    return RoundedPlate({3.3f, 4.45f}, 0.7f, {0.0f, 4.0f}, 0.35f, 0.1f);
}

// Mown bands across the lawn.
MeshData BoardStripes() {
    MeshBuilder builder;
    for (const float y : {0.6f, 3.0f, 5.4f, 7.6f})
        builder.Append(RoundedPlate({3.05f, 0.6f}, 0.5f, {0.0f, y}, 0.1f, 0.05f), glm::vec3(0.0f));
    return builder.Build();
}

MeshData TrayShelf() {
    return RoundedPlate({3.15f, 0.66f}, 0.35f, {0.0f, -1.32f}, 0.3f, 0.06f);
}

// One bush of the hedge's foot, of `rings` and `segments`; `variant` varies its size and height a little.
void AddBush(MeshBuilder& builder, glm::vec3 middle, int variant, int rings, int segments) {
    const float radius = 0.37f + 0.06f * std::sin(static_cast<float>(variant) * 2.1f);
    middle.y += 0.05f * std::cos(static_cast<float>(variant) * 1.7f);
    builder.Revolve(Dome(radius, 0.3f, rings), segments, middle, TOWARDS_VIEWER);
}

// The hedge above the highest node: a row of bushes along its foot, all inside the board's framed
// width, and a wall of green behind.
MeshData Hedge() {
    MeshBuilder builder;
    builder.Append(RoundedPlate({3.4f, 5.0f}, 0.3f, {0.0f, 5.75f}, 0.2f, 0.0f), glm::vec3(0.0f));
    for (int bush = 0; bush <= 12; ++bush)
        AddBush(builder, {HEDGE_BUSH_SPAN * (static_cast<float>(bush) / 6.0f - 1.0f), 0.95f, -0.02f}, bush, 3,
                ROUND_SEGMENTS);
    return builder.Build();
}

// Where a plot's plants stand: rows across its two beds, centred on the plot.
std::vector<glm::vec2> PlantPlaces() {
    std::vector<glm::vec2> places;
    for (const float row : {0.7f, 1.7f, 2.7f, 5.2f, 6.2f, 7.0f})
        for (int column = 0; column < 6; ++column)
            places.emplace_back(-3.0f + 1.2f * static_cast<float>(column) +
                                    (row > 4.0f ? 0.3f : -0.3f) * std::sin(row * 3.0f),
                                row);
    return places;
}

// Gravel paths between the plots and the board, and one along the tray's foot.
MeshData GardenPaths() {
    MeshBuilder builder;
    for (int path = 0; path < GARDEN_PLOTS_PER_SIDE; ++path)
        for (const float side : {-1.0f, 1.0f})
            builder.Append(RoundedPlate({0.55f, 7.0f}, 0.5f,
                                        {side * GARDEN_PLOT_WIDTH * (static_cast<float>(path) + 0.5f), 2.5f},
                                        0.45f, 0.4f),
                           glm::vec3(0.0f));
    builder.Append(RoundedPlate({GARDEN_REACH, 0.5f}, 0.4f, {0.0f, -1.3f}, 0.44f, 0.39f), glm::vec3(0.0f));
    return builder.Build();
}

MeshData FlowerBeds() {
    MeshBuilder plot;
    plot.Append(RoundedPlate({3.9f, 1.55f}, 0.9f, {0.0f, 1.7f}, 0.42f, 0.36f), glm::vec3(0.0f));
    plot.Append(RoundedPlate({3.9f, 1.4f}, 0.9f, {0.0f, 6.1f}, 0.42f, 0.36f), glm::vec3(0.0f));
    return plot.Build();
}

MeshData BedPlants() {
    const MeshData plant = MeshBuilder().Revolve(Dome(0.36f, 0.25f, 2), 8).Build();
    MeshBuilder plot;
    for (const glm::vec2 place : PlantPlaces())
        plot.Append(plant, {place, 0.32f});
    return plot.Build();
}

// The plants that bloom in colour `kind`, every third along a row and shifted row by row.
MeshData BedBlossoms(size_t kind) {
    const MeshData blossom = MeshBuilder().Revolve(Dome(0.16f, 0.1f, 1), 8).Build();
    const std::vector<glm::vec2> places = PlantPlaces();
    MeshBuilder plot;
    for (size_t index = 0; index < places.size(); ++index)
        if ((index + index / 6) % GardenMeshes::BED_BLOSSOM_KINDS == kind)
            plot.Append(blossom, {places[index] + glm::vec2(0.05f, 0.08f), 0.05f});
    return plot.Build();
}

// A bush of the hedge beside the board: coarser than the board's, as there are many.
void AddHedgeBush(MeshBuilder& builder, float x, int bush) {
    AddBush(builder, {x, 8.35f, 0.2f}, bush % HEDGE_BUSHES_PER_PLOT, 2, 10);
}

// The hedge's wall on both sides of the board's own, behind it, at the height that one has on most
// stages, with the bushes of the middle plot beside the board's.
MeshData HedgeBeyond() {
    MeshBuilder builder;
    builder.Append(RoundedPlate({GARDEN_REACH, 9.0f}, 0.3f, {0.0f, 17.2f}, 0.5f, 0.25f), glm::vec3(0.0f));
    for (int bush = 0; bush < HEDGE_BUSHES_PER_PLOT; ++bush) {
        const float x = HEDGE_BUSH_SPACING * (static_cast<float>(bush) + 0.5f) - 0.5f * GARDEN_PLOT_WIDTH;
        if (std::abs(x) > HEDGE_BUSH_SPAN + 0.3f)
            AddHedgeBush(builder, x, bush);
    }
    return builder.Build();
}

// One plot's stretch of the hedge's bushes; every plot's is the same.
MeshData HedgePlot() {
    MeshBuilder builder;
    for (int bush = 0; bush < HEDGE_BUSHES_PER_PLOT; ++bush)
        AddHedgeBush(builder,
                     HEDGE_BUSH_SPACING * (static_cast<float>(bush) + 0.5f) - 0.5f * GARDEN_PLOT_WIDTH, bush);
    return builder.Build();
}

// Small flowers dotted on the hedge.
MeshData HedgeBlossoms() {
    MeshBuilder builder;
    const MeshData blossom =
        MeshBuilder().Revolve(Dome(0.06f, 0.04f, 3), 12, glm::vec3(0.0f), TOWARDS_VIEWER).Build();
    for (int index = 0; index < 18; ++index) {
        const float x = -3.2f + 0.37f * static_cast<float>(index);
        const float y = 1.05f + 0.25f * std::sin(static_cast<float>(index) * 2.7f);
        builder.Append(blossom, {x, y, -0.3f});
    }
    return builder.Build();
}

// Editor markers: a ring for a water source, a small knob for a junction.
MeshData StartMarker() {
    const std::vector<glm::vec2> ring{{0.32f, 0.0f}, {0.32f, 0.08f}, {0.22f, 0.08f}, {0.22f, 0.0f}};
    return MeshBuilder().Revolve(ring, ROUND_SEGMENTS).Build();
}

MeshData JunctionMarker() {
    return MeshBuilder().Revolve(Dome(0.16f, 0.1f), ROUND_SEGMENTS).Build();
}

} // namespace

void GardenMeshes::Register() {
    const std::pair<const char*, MeshData (*)()> meshes[] = {
        {"flower_bud", &Bud},
        {"flower_sepals", &Sepals},
        {"flower_heart", &Heart},
        {"leaf", &Leaf},
        {"crate_wall", &CrateWall},
        {"crate_plank", &CratePlank},
        {"crate_lid", &CrateLid},
        {"crate_brace", &CrateBrace},
        {"log", &Log},
        {"log_rim", &LogRim},
        {"log_hollow", &LogHollow},
        {"log_tag", &LogTag},
        {"basket", &Basket},
        {"slot", &Slot},
        {"garden_board", &Board},
        {"garden_board_edge", &BoardEdge},
        {"garden_board_stripes", &BoardStripes},
        {"tray_shelf", &TrayShelf},
        {"top_land", &Hedge},
        {"top_land_blossoms", &HedgeBlossoms},
        {"garden_paths", &GardenPaths},
        {"garden_beds", &FlowerBeds},
        {"garden_bed_plants", &BedPlants},
        {"garden_hedge_beyond", &HedgeBeyond},
        {"garden_hedge_plot", &HedgePlot},
        {"marker_start", &StartMarker},
        {"marker_junction", &JunctionMarker},
    };
    for (const auto& [name, generator] : meshes)
        Engine::MeshLibrary::Register(name, generator);
    Engine::MeshLibrary::Register("basket_double", [] { return Baskets(2); });
    Engine::MeshLibrary::Register("basket_triple", [] { return Baskets(3); });
    for (size_t kind = 0; kind < BED_BLOSSOM_KINDS; ++kind)
        Engine::MeshLibrary::Register(BedBlossomMesh(kind), [kind] { return BedBlossoms(kind); });
    Engine::MeshLibrary::Register(PETALS, [] { return Petals(0); });
    for (size_t shape = 0; shape < PETAL_SHAPE_COUNT; ++shape)
        Engine::MeshLibrary::Register(PetalMesh(shape), [shape] { return Petals(shape); });
    for (size_t shape = 0; shape < MARK_SHAPE_COUNT; ++shape)
        Engine::MeshLibrary::Register(MarkMesh(shape + 1), [shape] { return MarkShape(shape); });
}

std::string GardenMeshes::BedBlossomMesh(size_t kind) {
    return "garden_bed_blossoms_" + std::to_string(kind);
}

std::string GardenMeshes::PetalMesh(size_t materialNumber) {
    return std::string(PETALS) + "_" + std::to_string(materialNumber % PETAL_SHAPE_COUNT);
}

std::string GardenMeshes::MarkMesh(size_t materialNumber) {
    return "flower_mark_" + std::to_string((materialNumber + MARK_SHAPE_COUNT - 1) % MARK_SHAPE_COUNT + 1);
}

} // namespace Game
