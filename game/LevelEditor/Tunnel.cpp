/*
 * Runs a queue of flowers that leaves one flower per accepted tap. The front colour stays in the
 * queue while its flower stands in the mouth, and OnTap removes it just before handing that flower
 * to the controller. GenerateNextFlower then builds the next flower from the new front. Init must
 * come first, since it makes sure the colour list exists, and every other step reads that list.
 */
#include "LevelEditor/Tunnel.h"

#include "LevelEditor/GameController.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Storage/Application.h"
#include "engine/Tween/Tweens.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace LevelEditor {

void Tunnel::Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                  nlohmann::ordered_json data) {
    NodeBase::Init(type, id, position, rotation, std::move(data));
    // Reads the member Data, because the parameter was already moved from in the call above.
    _nodeData = TunnelNodeData::FromJson(Data);
    // FlowerColors() dereferences this optional unchecked, so it must hold a list, even an empty
    // one, before UpdateText runs.
    if (!_nodeData.Colors)
        _nodeData.Colors.emplace();
    UpdateText();
}

void Tunnel::Start() {
    NodeBase::Start();
    After(FIRST_FLOWER_DELAY, [this] { GenerateNextFlower(true); });
    RegisterTap(*this);
    if (countText) {
        // Upright whatever the tunnel's turn. A negative angle gives the same rotation as its wrap into
        // [0, 360).
        Engine::Transform& label = countText->GetTransform();
        const glm::vec3 labelAngles = label.GetEulerAngles();
        label.SetLocalEulerAngles({labelAngles.x, labelAngles.y, -GetTransform().GetEulerAngles().z});
    }
}

void Tunnel::OnDestroy() {
    UnregisterTap(*this);
}

void Tunnel::OnTap() {
    GameController* controller = GameController::Ins();
    if (!controller)
        return;
    // Until the first flower stands in the mouth there is nothing to hand over.
    if (IsBlocked || IsFinished() || !CurrentFlower || controller->IsFull()) {
        controller->IncreaseWrongMoveCount();
        return;
    }
    // Must precede GenerateNextFlower, which reads the front without removing it. With red, blue
    // queued, the tap drops red and blue comes out next.
    FlowerColors().erase(FlowerColors().begin());
    // Its flight starts from the mouth.
    Engine::Tweens::Kill(_comeOut, true);
    controller->OnFlowerTap(*CurrentFlower, this);
    // After the last colour no flower is made; the IsFinished test above then refuses further
    // taps.
    if (!IsFinished())
        GenerateNextFlower(false);
    UpdateText();
}

void Tunnel::GenerateNextFlower(bool isFirst) {
    if (IsFinished())
        return;
    Engine::Transform& mouth = flowerParent ? *flowerParent : GetTransform();
    Engine::GameObject& made =
        Engine::Instantiate(flowerPrefab, &mouth, mouth.GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* flower = made.GetComponent<Flower>();
    if (!flower)
        throw std::logic_error(GetGameObject().GetName() + ": flowerPrefab makes no Flower");
    CurrentFlower = flower;
    // Only later flowers slide out and play the opening animation here. Its 0.2 s delay ends
    // before the 0.25 s slide does, so the two overlap briefly.
    if (!isFirst) {
        Engine::Transform& way = made.GetTransform();
        way.SetLocalPosition({0.0f, 0.0f, NEXT_FLOWER_DEPTH});
        _comeOut = Engine::Tweens::LocalMove(way, glm::vec3(0.0f), NEXT_FLOWER_COME_OUT_TIME)
                       .SetTarget(made.GetId())
                       .GetId();
    }
    flower->SetCollider(false);
    flower->SetBlocked(IsBlocked);
    flower->InitForTunnel(FlowerColors().front());
    if (!isFirst)
        After(NEXT_FLOWER_OPEN_DELAY, [this] {
            if (CurrentFlower)
                CurrentFlower->PlayOpenAnimation();
        });
    if (GameController* controller = GameController::Ins())
        controller->IncreaseTunnelMoveCount();
}

void Tunnel::UpdateRandomColors() {
    GameController* controller = GameController::Ins();
    if (!controller)
        return;
    // Only None entries change, so a second call keeps the colours already drawn. Without a
    // controller they stay None.
    for (FlowerColor& color : FlowerColors())
        if (color == FlowerColor::None)
            color = controller->GetRandomColorFromList();
}

void Tunnel::UpdateList() {
    for (const FlowerColor color : FlowerColors())
        Engine::Log(Engine::EnumToString(color));
    // Data is a snapshot: colours drawn or removed since Init reach it only through this call.
    Data = _nodeData.ToJson();
    UpdateText();
}

// Three queued colours read "2" in play but "3" in the editor; with one left in play, 1 - 1 = 0
// hides the label.
void Tunnel::UpdateText() {
    if (!countText)
        return;
    // In play the front flower already stands in the mouth.
    const int waiting = static_cast<int>(FlowerColors().size()) - (Engine::Application::IsPlaying() ? 1 : 0);
    // Hidden for good once nothing waits; an empty queue never reads "-1".
    if (waiting <= 0) {
        countText->GetGameObject().SetActive(false);
        return;
    }
    countText->SetText(std::to_string(waiting));
}

} // namespace LevelEditor
