/*
 * Builds the board's animation clips in code, as scale, turn and offset curves for the parts of a
 * flower, a leaf, a crate, a basket and a matched bloom. Key times stay within 0 to 1 whatever the
 * clip's seconds, so they read as fractions of its length. Flower and Leaf use the same five state
 * names, which lets one state be asked of both. Clips meant to follow each other share their end
 * and start poses, so changing an outer key of one can make the next one jump.
 */
#include "Scenes/BoardAnimations.h"

#include "GamePlay/Basket.h"
#include "Scenes/PoseClip.h"

#include <cmath>

namespace Game {
namespace {

using Engine::WrapMode;

Engine::AnimationCurve Curve(std::initializer_list<Engine::Keyframe> keys) {
    return PoseClip::Curve(keys);
}

// A single key at time 0, for a part that must keep one value through the whole clip.
Engine::AnimationCurve Held(float value) {
    return Curve({{0.0f, value}});
}

// The bloom's parts as a closed bud shows them, or as an open flower does.
std::vector<PoseTrack> Closed() {
    return {{.target = BoardAnimations::BUD, .scale = Held(1.0f)},
            {.target = BoardAnimations::PETALS, .scale = Held(0.0f)},
            {.target = BoardAnimations::HEART, .scale = Held(0.0f)}};
}

std::vector<PoseTrack> Open() {
    // The petals' turn is held at 0 as well, because FlowerOpen swings them in from -45 degrees
    // and this is the pose it ends in.
    return {{.target = BoardAnimations::BUD, .scale = Held(0.0f)},
            {.target = BoardAnimations::PETALS, .scale = Held(1.0f), .turn = Held(0.0f)},
            {.target = BoardAnimations::HEART, .scale = Held(1.0f)}};
}

// The refused tap's shake: a wag that dies away over four swings, as a head shakes "no".
const Engine::AnimationCurve SHAKE_TURN = Curve({{0.0f, 0.0f},
                                                 {0.1f, 24.0f},
                                                 {0.26f, -22.0f},
                                                 {0.42f, 16.0f},
                                                 {0.58f, -10.0f},
                                                 {0.74f, 5.0f},
                                                 {0.88f, -2.0f},
                                                 {1.0f, 0.0f}});
// The flower's own units, in step with the wag, so the whole bud jolts from side to side.
const Engine::AnimationCurve SHAKE_SIDEWAYS = Curve({{0.0f, 0.0f},
                                                     {0.1f, 0.1f},
                                                     {0.26f, -0.09f},
                                                     {0.42f, 0.065f},
                                                     {0.58f, -0.04f},
                                                     {0.74f, 0.02f},
                                                     {1.0f, 0.0f}});
// A quick squash as the tap lands, then a small rebound.
const Engine::AnimationCurve SHAKE_SQUASH =
    Curve({{0.0f, 1.0f}, {0.08f, 0.84f}, {0.22f, 1.06f}, {0.4f, 1.0f}, {1.0f, 1.0f}});
const Engine::AnimationCurve STILL = Held(0.0f);

// Adds the track for the flower as a whole, which names no target, to the tracks of its parts. The
// parts are taken by value, so each clip gets its own list.
std::vector<PoseTrack> With(std::vector<PoseTrack> parts, PoseTrack visuals) {
    parts.push_back(std::move(visuals));
    return parts;
}

} // namespace

std::vector<Engine::AnimationClip> BoardAnimations::Flower() {
    std::vector<Engine::AnimationClip> clips;
    // A looping clip needs equal first and last keys, here scale 1 and turn 0, or it would jump at
    // each repeat.
    clips.push_back(PoseClip::Make(
        "FlowerClosedIdle", 1.8f, WrapMode::Loop,
        With(Closed(), {.scale = Curve({{0.0f, 1.0f}, {0.5f, 1.05f}, {1.0f, 1.0f}}),
                        .turn = Curve({{0.0f, 0.0f}, {0.25f, 3.0f}, {0.75f, -3.0f}, {1.0f, 0.0f}})}),
        true));
    clips.push_back(PoseClip::Make(
        "FlowerClosedTap", 0.5f, WrapMode::Once,
        With(Closed(),
             {.scale = SHAKE_SQUASH, .turn = SHAKE_TURN, .offset = {SHAKE_SIDEWAYS, STILL, STILL}})));
    // The parts overlap so that no gap shows: the bud is gone at 0.45 * 0.5 = 0.225 seconds, while
    // the petals grow from the start and the heart from 0.3, or 0.15 seconds.
    clips.push_back(PoseClip::Make(
        "FlowerOpen", 0.5f, WrapMode::Once,
        {{.target = BUD, .scale = Curve({{0.0f, 1.0f}, {0.2f, 1.1f}, {0.45f, 0.0f}})},
         {.target = PETALS,
          .scale = Curve({{0.0f, 0.2f}, {0.6f, 1.15f}, {1.0f, 1.0f}}),
          .turn = Curve({{0.0f, -45.0f}, {0.7f, 4.0f}, {1.0f, 0.0f}})},
         {.target = HEART, .scale = Curve({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.75f, 1.25f}, {1.0f, 1.0f}})},
         // Also back from where a shake it cuts short had moved the bud.
         {.scale = Held(1.0f), .turn = Held(0.0f), .offset = {STILL, STILL, STILL}}}));
    // Begins and ends at scale 1 and turn 0, the pose FlowerOpen leaves and FlowerMerge starts
    // from.
    clips.push_back(
        PoseClip::Make("FlowerGoToTileGrid", 0.35f, WrapMode::Once,
                       With(Open(), {.scale = Curve({{0.0f, 1.0f}, {0.4f, 0.88f}, {1.0f, 1.0f}}),
                                     .turn = Curve({{0.0f, 0.0f}, {0.45f, -18.0f}, {1.0f, 0.0f}})})));
    // The only flower clip that leaves the whole flower away from rest, at scale 0.6 and turned
    // 120 degrees.
    clips.push_back(PoseClip::Make("FlowerMerge", 0.25f, WrapMode::Once,
                                   With(Open(), {.scale = Curve({{0.0f, 1.0f}, {0.4f, 1.2f}, {1.0f, 0.6f}}),
                                                 .turn = Curve({{0.0f, 0.0f}, {1.0f, 120.0f}})})));
    return clips;
}

// The one-shot clips last as long as the flower's of the same name, so both finish together;
// change their seconds in pairs. Only the idle differs, 2.2 seconds against 1.8.
std::vector<Engine::AnimationClip> BoardAnimations::Leaf() {
    const auto leaf = [](const char* name, float seconds, WrapMode wrapMode, Engine::AnimationCurve scale,
                         Engine::AnimationCurve turn) {
        // A leaf moves as one piece, so each clip has a single track without a target. The last
        // flag is set for the looping sway alone, as in Flower.
        return PoseClip::Make(name, seconds, wrapMode, {{.scale = std::move(scale), .turn = std::move(turn)}},
                              wrapMode == WrapMode::Loop);
    };
    std::vector<Engine::AnimationClip> clips;
    // The closed leaf rests at scale 0.85, which the tap keeps and the opening starts from.
    clips.push_back(leaf("FlowerClosedIdle", 2.2f, WrapMode::Loop, Held(0.85f),
                         Curve({{0.0f, 0.0f}, {0.25f, 6.0f}, {0.75f, -6.0f}, {1.0f, 0.0f}})));
    clips.push_back(leaf("FlowerClosedTap", 0.5f, WrapMode::Once, Held(0.85f), SHAKE_TURN));
    clips.push_back(leaf("FlowerOpen", 0.5f, WrapMode::Once,
                         Curve({{0.0f, 0.85f}, {0.6f, 1.15f}, {1.0f, 1.0f}}), Held(0.0f)));
    clips.push_back(leaf("FlowerGoToTileGrid", 0.35f, WrapMode::Once,
                         Curve({{0.0f, 1.0f}, {0.4f, 0.75f}, {1.0f, 1.0f}}), Held(0.0f)));
    clips.push_back(
        leaf("FlowerMerge", 0.25f, WrapMode::Once, Curve({{0.0f, 1.0f}, {1.0f, 0.0f}}), Held(0.0f)));
    return clips;
}

// Gives each piece its own flight from its position and its index. The sine of the index stands in
// for chance, so the same pieces give the same clip every time.
Engine::AnimationClip BoardAnimations::BoxDestroy(std::span<const CratePiece> pieces) {
    constexpr float DISTANCE = 0.9f, LIFT = 0.8f, DROP = 1.2f;
    std::vector<PoseTrack> tracks;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const CratePiece& piece = pieces[index];
        // Outward from the crate's middle, the lid's pieces up and to the sides; a little twist apiece.
        const float spread = 0.6f * std::sin(1.7f * static_cast<float>(index));
        glm::vec2 out(piece.position);
        // A piece at the middle has no outward direction, and normalizing a zero vector would give
        // NaN, so it heads up with a sideways lean instead.
        out = glm::length(out) > 1e-3f ? glm::normalize(out) : glm::vec2(spread, 1.0f);
        // Tilts the flight upward. The added vector is at most about 0.56 long and out is at least
        // 1, so the sum cannot be zero here.
        out = glm::normalize(out + glm::vec2(spread * 0.4f, 0.5f));
        // Neighbours in the list spin opposite ways. With spread between -0.6 and 0.6 the turn is
        // 204 to 276 degrees.
        const float spin = (index % 2 == 0 ? 1.0f : -1.0f) * (240.0f + 60.0f * spread);
        // The axis lies across the flight direction, so a piece tumbles the way it travels, with
        // some twist about z. A first piece at (0, 0.42) has out (0, 1): it rises to 0.9 * 0.8 +
        // 0.2 = 0.92, then falls to 0.9 - 1.2 = -0.3. Negative z brings it towards the camera, and
        // it keeps its full size until 0.55.
        tracks.push_back({.target = piece.name,
                          .scale = Curve({{0.0f, 1.0f}, {0.55f, 1.0f}, {1.0f, 0.0f}}),
                          .turn = Curve({{0.0f, 0.0f}, {1.0f, spin}}),
                          .turnAxis = {out.y, -out.x, 0.4f + spread},
                          .offset = {Curve({{0.0f, 0.0f}, {1.0f, out.x * DISTANCE}}),
                                     Curve({{0.0f, 0.0f},
                                            {0.4f, out.y * DISTANCE * 0.8f + 0.2f},
                                            {1.0f, out.y * DISTANCE - DROP}}),
                                     Curve({{0.0f, 0.0f}, {0.5f, -LIFT}, {1.0f, -LIFT * 0.6f}})},
                          .restPosition = piece.position});
    }
    return PoseClip::Make("FlowerBoxDestroy", 0.6f, WrapMode::Once, std::move(tracks));
}

Engine::AnimationClip BoardAnimations::BasketDisappear() {
    // The state name comes from Basket itself, so the clip and the class share one spelling.
    return PoseClip::Make(GamePlay::Basket::DISAPPEAR_STATE, 0.35f, WrapMode::Once,
                          {{.scale = Curve({{0.0f, 1.0f}, {0.3f, 1.12f}, {1.0f, 0.0f}}),
                            .turn = Curve({{0.0f, 0.0f}, {1.0f, -25.0f}})}});
}

Engine::AnimationClip BoardAnimations::MatchedBloom() {
    // The bloom peaks at 0.22 * 1.3 = 0.29 seconds and holds 1.35 from 0.52 to about 0.98. Keep
    // the length below the 1.5 second lifetime the templates give the matched flower, or its end
    // would be cut off.
    return PoseClip::Make(
        MATCHED_BLOOM, 1.3f, WrapMode::Once,
        {{.scale = Curve({{0.0f, 0.0f}, {0.22f, 1.55f}, {0.4f, 1.35f}, {0.75f, 1.35f}, {1.0f, 0.0f}}),
          .turn = Curve({{0.0f, -60.0f}, {0.4f, 0.0f}, {1.0f, 30.0f}})}});
}

} // namespace Game
