#pragma once

#include "LevelEditor/FlowerColor.h"
#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/NodeBase.h"
#include "Modules/Utility/InputController/ITappable.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Template.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/TweenHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LevelEditor {

// The node the player collects: a bud (or a boxed flower) that opens when water reaches it, flies into the
// tray when tapped, slides along it and merges with two of its colour. Parts the template leaves out
// (renderers, animators, box, visuals, collider, burst) are skipped.
class Flower final : public NodeBase, public Modules::Utility::InputController::ITappable {
public:
    static constexpr const char* OUTLINE_WIDTH = "_OutlineWidth";
    static constexpr float OPEN_OUTLINE_WIDTH = 4.0f;
    static constexpr float OPEN_OUTLINE_SECONDS = 0.2f;
    static constexpr float TUNNEL_OPEN_DELAY = 0.1f;
    static constexpr float SLIDE_SECONDS = 0.1f;
    static constexpr float SLIDE_IN_FLIGHT_SECONDS = 0.3f;
    static constexpr float SLIDE_AFTER_MATCH_DELAY = 0.3f;

    // The template's parts, set when it is built.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedRenderers;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
    // A colour's sign, drawn in an ink that stands out of the colour, so colours tell apart without hue.
    struct Mark {
        std::string mesh;
        Engine::Material ink;
    };
    // What every flower of one template has alike, made once with the template and read by all of its
    // instances. Nothing writes it after: a flower changes only its own renderers' copies of a material.
    struct SharedParts {
        // By material number.
        std::vector<Engine::Material> materials;
        // By material number, the mesh the skinned renderers draw with that material (the petals' shape),
        // so colours differ in form as well; a number past the list leaves their mesh alone.
        std::vector<std::string> materialMeshes;
        // By material number; a number past the list, or a mark without a mesh, shows none.
        std::vector<Mark> marks;
        Engine::AnimationCurve moveToTileMoveCurve;
        Engine::AnimationCurve moveToTileScaleCurve;
        Engine::AnimationCurve moveToTileRotationCurve;
        Engine::AnimationCurve matchMoveCurve;
    };
    // None reads as parts without entries.
    std::shared_ptr<const SharedParts> shared;
    // The bud's and the bloom's mark, kept apart from the colour's renderers.
    std::vector<Engine::Ref<Engine::MeshRenderer>> markRenderers;
    Engine::Ref<Engine::GameObject> closeObject;
    // Builds closeObject (with its closeBoxAnimator) the first time the flower is boxed, so the many
    // flowers never boxed carry no box at all.
    Engine::Template closeObjectPrefab;
    Engine::Ref<Engine::GameObject> visuals;
    Engine::Ref<Engine::GameObject> flowerVisuals;
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::Animator> animator;
    std::vector<Engine::Ref<Engine::Animator>> leafAnimators;
    Engine::Ref<Engine::Animator> closeBoxAnimator;
    Engine::Ref<Engine::ParticleSystem> matchParticle;
    Engine::Template matchedFlowerPrefab;
    float matchedFlowerDelay = 0.0f;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trailParticles;
    Engine::Ref<Engine::Transform> MatchTarget;

    FlowerColor Color = FlowerColor::None;
    bool IsClosed = false;
    // Still standing in its node on the board.
    bool IsInNode = true;
    // Standing still in the tray: may be matched.
    bool IsReadyForMatch = false;
    // In its first flight to the tray, or in a slide that replaced that flight.
    bool IsMovingToTile = false;

    // Until it leaves its node for the tray.
    bool IsStillToPlay() const override { return IsInNode && !IsMovingToTile; }
    // Reads the payload as FlowerNodeData: colour, box.
    void Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
              nlohmann::ordered_json data) override;
    // A flower a tunnel brings out: no box; opens 0.1 s later unless blocked (copy the tunnel's flag first).
    void InitForTunnel(FlowerColor color);
    // Editor: writes colour and box back to the node's payload.
    void UpdateValues();
    // The drawn colour of a flower left open.
    void UpdateColor(FlowerColor color);
    // Shows or hides the box, building it from closeObjectPrefab when it is first shown.
    void ShowBox(bool shown);

    // Registers the tap, idles, tints the trails, hides the bloom of a boxed flower (play only).
    void Start() override;
    void OnDestroy() override;
    // Open: into the tray. Blocked: failure haptic, a wrong move, a shake (not boxed) and the wrong sound.
    void OnTap() final;

    // Its collider goes off so it cannot be taken twice.
    void OnMoveStartToTile();
    void SetCollider(bool value);
    // Runs once: shows the bloom, breaks the box, grows the outline.
    void PlayOpenAnimation();
    bool IsOpened() const { return _isOpened; }
    // The first flight to a slot; rotation in degrees.
    void MoveToTile(glm::vec3 position, glm::vec3 rotation);
    // A slide along the tray; a slide after a match waits 0.3 s unless the flower is still in flight.
    void MoveToNewTile(Engine::Transform& target, bool isAfterMatch);
    // Moves to the meeting point; the middle flower also makes the merged flower and the burst.
    void OnMatchStarted(glm::vec3 position, bool shouldPlayParticle);

    // The colour's material: in play through RandomMaterialOrder for the colours it has places for, colour
    // 12 taking the number at place 0, which no colour 1-11 takes; colours past that keep their own number,
    // outside the shuffled ones. Directly in the editor or with no controller. Throws std::out_of_range
    // when `materials` has no entry for it.
    const Engine::Material& GetMaterial() const;

private:
    const SharedParts& Shared() const;
    int32_t MaterialNumber() const;
    void UpdateMaterials();
    void ApplyMaterialMesh(const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& meshes) const;
    void ApplyMark() const;
    void SetOutlineWidth(float width);
    void PlayAnimation(std::string_view animationName, bool isRandomTime);
    void SerializeData();
    void SettleInSlot();
    void MakeMatchedFlower();
    // Every live mesh renderer, `renderers` first.
    template <typename Visit>
    void ForEachRenderer(Visit&& visit);

    FlowerNodeData _flowerNodeData;
    bool _isOpened = false;
    // The first flight's position tween, killed when a slide replaces it; then that slide.
    Engine::TweenHandle _moveToTileTweener;
};

} // namespace LevelEditor
