/*
 * Draws the flat renderers (lines, particles, labels and trails) as quads through one SpriteBatch.
 * Draw first copies the camera's position and axes into members, which the Add methods read to
 * turn their quads towards the viewer, then goes through the renderers in sorting order. Trail
 * points are kept from one call to the next, keyed by object id, and are dropped once the object
 * is gone.
 */
#include "engine/Render/EffectPass.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Camera.h"
#include "engine/Render/Font.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SpriteBatch.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

// Labels are baked once at a size that stays sharp at a phone's usual label sizes.
constexpr float LABEL_ATLAS_PIXELS = 64.0f;
// A trail adds a point once its object has moved this far, so a resting object grows no ribbon.
constexpr float TRAIL_MIN_STEP = 1e-3f;

std::vector<const Renderer*> SortedFlatRenderers() {
    std::vector<const Renderer*> renderers;
    for (const Ref<Component>& ref : Lifecycle::AllComponents())
        if (const auto* renderer = dynamic_cast<const Renderer*>(ref.Get());
            renderer && !dynamic_cast<const MeshRenderer*>(renderer) && renderer->IsActiveAndEnabled())
            renderers.push_back(renderer);
    // The layer weighs first and the order only within it: (0, 9) comes before (1, -5). The sort
    // is stable, so equal pairs keep the order of the component list and do not flicker from frame
    // to frame.
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        return std::pair(a->GetSortingLayerId(), a->GetSortingOrder()) <
               std::pair(b->GetSortingLayerId(), b->GetSortingOrder());
    });
    return renderers;
}

// Corner by corner, for quads whose shader draws a disc.
constexpr std::array<glm::vec2, 4> DISC_LOCALS{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                               glm::vec2(-1, 1)};

// The three arrays go by the same corner index. The locals hold texture coordinates for glyphs and
// disc coordinates for discs, and are left empty for plain strokes.
SpriteBatch::Quad QuadOf(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec4, 4>& colors,
                         const std::array<glm::vec2, 4>& locals) {
    SpriteBatch::Quad quad;
    for (size_t i = 0; i < 4; ++i)
        quad[i] = {corners[i], locals[i], colors[i], {}};
    return quad;
}

// The unit direction across a stroke from a to b that keeps it facing the camera; false when the stroke
// has no length or points straight at the camera.
bool StrokeSide(glm::vec3 a, glm::vec3 b, glm::vec3 toCamera, glm::vec3& side) {
    // The cross product vanishes both for a stroke without length and for one along the view, so
    // one test covers both. The limit is on the squared length, so it stands for 1e-6. On false,
    // side is left unset.
    const glm::vec3 across = glm::cross(b - a, toCamera);
    if (glm::dot(across, across) < 1e-12f)
        return false;
    side = glm::normalize(across);
    return true;
}

} // namespace

void EffectPass::Draw(const Camera& camera, SpriteBatch& batch, Font& font, RenderStats& stats) {
    const Transform& eye = camera.GetTransform();
    _cameraPosition = eye.GetPosition();
    _cameraRight = eye.Right();
    _cameraUp = eye.Up();
    _cameraForward = eye.Forward();
    _orthographic = camera.IsOrthographic();
    DropDeadTrails();
    glEnable(GL_DEPTH_TEST);
    // Flat things are seen through each other; they hide behind meshes but never hide one another.
    glDepthMask(GL_FALSE);
    batch.Begin(camera.ProjectionMatrix() * camera.ViewMatrix(), stats);
    // A renderer of a type not named here is passed over.
    for (const Renderer* renderer : SortedFlatRenderers()) {
        if (const auto* line = dynamic_cast<const LineRenderer*>(renderer))
            AddLine(*line, batch);
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer))
            AddParticles(*particles, batch);
        else if (const auto* label = dynamic_cast<const TextMesh*>(renderer))
            AddLabel(*label, batch, font);
        else if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer))
            AddTrail(*trail, batch);
    }
    // Quads the batch still holds must be drawn before depth writes come back on.
    batch.Flush();
    glDepthMask(GL_TRUE);
}

void EffectPass::AddLine(const LineRenderer& line, SpriteBatch& batch) const {
    const glm::vec3 a = line.GetPosition(0), b = line.GetPosition(1);
    // In perspective the view direction depends on where the line is, so it is taken from the
    // line's middle. In an orthographic view it is the same everywhere.
    const glm::vec3 toCamera = _orthographic ? -_cameraForward : _cameraPosition - (a + b) * 0.5f;
    glm::vec3 side;
    // This also skips the round ends, so a line without length draws no dot.
    if (!StrokeSide(a, b, toCamera, side))
        return;
    // Half the width goes to each side of the line: a width of 0.2 reaches 0.1 either way.
    const glm::vec3 half = side * line.GetWidth() * 0.5f;
    const glm::vec4 color = line.GetColor();
    batch.Add(QuadOf({a - half, b - half, b + half, a + half}, {color, color, color, color}, {}),
              SpriteShape::Plain);
    if (!line.HasRoundEnds())
        return;
    // A disc of the stroke's width on each end, in the stroke's own plane.
    const glm::vec3 ahead = glm::normalize(b - a) * line.GetWidth() * 0.5f;
    for (const glm::vec3 end : {a, b})
        batch.Add(QuadOf({end - half - ahead, end + half - ahead, end + half + ahead, end - half + ahead},
                         {color, color, color, color}, DISC_LOCALS),
                  SpriteShape::Dot);
}

void EffectPass::AddParticles(const ParticleSystem& particles, SpriteBatch& batch) const {
    const ParticleSystem::MainModule& main = particles.Main();
    // Half the particle's size along the camera's own axes, so each quad lies parallel to the
    // screen whatever way the system's object is turned.
    const glm::vec3 right = _cameraRight * main.startSize * 0.5f;
    const glm::vec3 up = _cameraUp * main.startSize * 0.5f;
    for (const ParticleSystem::Particle& particle : particles.GetParticles()) {
        // A copy for each particle, so one particle's fade does not carry over to the next. At age
        // 1 of a lifetime of 4, alpha is multiplied by 0.75; a lifetime of zero or less skips the
        // division and does not fade.
        glm::vec4 color = main.startColor;
        // Fades out over its life rather than popping away.
        color.w *= main.startLifetime > 0.0f
                       ? glm::clamp(1.0f - particle.age / main.startLifetime, 0.0f, 1.0f)
                       : 1.0f;
        const glm::vec3 p = particle.position;
        batch.Add(QuadOf({p - right - up, p + right - up, p + right + up, p - right + up},
                         {color, color, color, color}, DISC_LOCALS),
                  SpriteShape::Disc);
    }
}

void EffectPass::AddLabel(const TextMesh& label, SpriteBatch& batch, Font& font) const {
    if (label.GetText().empty())
        return;
    const FontAtlas& atlas = font.AtlasFor(LABEL_ATLAS_PIXELS);
    // The character size is the height of a capital, while the layout takes the font's size: with
    // a ratio of 0.7, a character size of 1.4 is laid out at 2.
    const float size = label.GetCharacterSize() / font.CapHeightRatio();
    const TextBlock block = font.Layout(label.GetText(), size, atlas, 0.0f, 0.5f);
    const glm::mat4 model = label.GetTransform().GetLocalToWorldMatrix();
    // Centred on the object.
    const glm::vec2 offset(0.0f, block.size.y * 0.5f);
    // The offset is added before the matrix, so it turns and scales with the label.
    const auto world = [&](glm::vec2 local) {
        return glm::vec3(model * glm::vec4(local + offset, 0.0f, 1.0f));
    };
    const glm::vec4 color = label.GetColor();
    // Corners and texture coordinates run in the same order, from min along x to max and back;
    // changing only one of them would twist the glyph.
    for (const GlyphQuad& glyph : block.glyphs)
        batch.Add(QuadOf({world(glyph.min), world({glyph.max.x, glyph.min.y}), world(glyph.max),
                          world({glyph.min.x, glyph.max.y})},
                         {color, color, color, color},
                         {glyph.uvMin, glm::vec2(glyph.uvMax.x, glyph.uvMin.y), glyph.uvMax,
                          glm::vec2(glyph.uvMin.x, glyph.uvMax.y)}),
                  SpriteShape::Glyph, atlas.texture);
}

void EffectPass::AddTrail(const TrailRenderer& trail, SpriteBatch& batch) {
    const ObjectId id = trail.GetId();
    // Makes an empty trail the first time an object is seen. The generation is part of the key, so
    // a new object that reuses an index does not inherit the old one's points.
    std::vector<TrailPoint>& points = _trails[{id.index, id.generation}];
    const float now = Time::GameTime();
    const glm::vec3 position = trail.GetTransform().GetPosition();
    // Expired points go before a new one is added. A trail that was disabled for a while thus
    // loses its outdated points when it is next drawn, before they can form a segment.
    std::erase_if(points, [&](const TrailPoint& point) { return now - point.time > trail.GetTime(); });
    // A resting object does not renew its last point, so its ribbon ages away; the single point
    // then set in the empty list draws nothing until the object moves.
    if (points.empty() || glm::distance(points.back().position, position) > TRAIL_MIN_STEP)
        points.push_back({position, now});
    // Keeps the divisions below from dividing by zero when the trail's time is 0.
    const float lifetime = std::max(trail.GetTime(), 1e-4f);
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1].position, b = points[i].position;
        glm::vec3 side;
        if (!StrokeSide(a, b, _orthographic ? -_cameraForward : _cameraPosition - b, side))
            continue;
        // Thins and fades towards its oldest end.
        const float youthA = glm::clamp(1.0f - (now - points[i - 1].time) / lifetime, 0.0f, 1.0f);
        const float youthB = glm::clamp(1.0f - (now - points[i].time) / lifetime, 0.0f, 1.0f);
        // With a lifetime of 2, a point 0.5 old keeps 0.75 of its width and of its alpha. Both
        // segments that meet at a point use its same youth, so the ribbon has no step in width
        // there.
        const glm::vec3 halfA = side * trail.GetWidth() * 0.5f * youthA;
        const glm::vec3 halfB = side * trail.GetWidth() * 0.5f * youthB;
        glm::vec4 colorA = trail.GetColor(), colorB = trail.GetColor();
        colorA.w *= youthA;
        colorB.w *= youthB;
        batch.Add(QuadOf({a - halfA, b - halfB, b + halfB, a + halfA}, {colorA, colorB, colorB, colorA}, {}),
                  SpriteShape::Plain);
    }
}

void EffectPass::DropDeadTrails() {
    // Only the object's existence counts here: a trail that is merely disabled keeps its entry.
    std::erase_if(_trails, [](const auto& entry) {
        return Object::Find({std::get<0>(entry.first), std::get<1>(entry.first)}) == nullptr;
    });
}

} // namespace Engine
