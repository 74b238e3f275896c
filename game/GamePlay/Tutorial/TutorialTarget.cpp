/*
 * Turns a mechanic's sighting into a node on the live board that the player can tap. Find looks up
 * the mechanic's target kind and tries it on the sighting's subjects in order, then does the same
 * with the fallback kind if there is one. Each kind ends in IsTappable, which MechanicTutorial
 * also polls to know when to drop its hand.
 */
#include "GamePlay/Tutorial/TutorialTarget.h"

#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"

namespace GamePlay::Tutorial {
namespace {

using LevelEditor::GameController;
using LevelEditor::NodeBase;

// Null means either that the id is not on the board or that its reference is empty; callers treat
// both alike.
NodeBase* FindNode(const GameController& controller, int32_t id) {
    for (const auto& [nodeId, node] : controller.nodes)
        if (nodeId == id)
            return node.Get();
    return nullptr;
}

// A connection's key may hold the id at either end: for key (3, 7), id 3 gives node 7 and id 7
// gives node 3.
NodeBase* Other(const GameController& controller, const GameController::ConnectionKey& key, int32_t id) {
    return FindNode(controller, key.first == id ? key.second : key.first);
}

// A flower whose tap sends water along a dry channel to the subject, which is still waiting for it.
NodeBase* OpenerOf(const GameController& controller, const NodeBase& subject) {
    // An open subject has nothing left to wait for, so it has no opener.
    if (!subject.IsBlocked)
        return nullptr;
    for (const auto& [key, channel] : controller.GetConnections(subject.Id)) {
        NodeBase* other = Other(controller, key, subject.Id);
        // A filled channel is passed over, since its water has already been sent. Logs do not
        // count as openers.
        if (other && dynamic_cast<LevelEditor::Flower*>(other) && TutorialTarget::IsTappable(*other) &&
            channel && !channel->IsFilled())
            return other;
    }
    return nullptr;
}

// Looser than OpenerOf: any tappable node will do, a log included, whether or not the channel is
// filled.
NodeBase* NeighbourOf(const GameController& controller, const NodeBase& subject) {
    for (const auto& [key, channel] : controller.GetConnections(subject.Id))
        if (NodeBase* other = Other(controller, key, subject.Id); other && TutorialTarget::IsTappable(*other))
            return other;
    return nullptr;
}

NodeBase* TargetOf(TargetKind kind, const GameController& controller, NodeBase& subject) {
    switch (kind) {
    case TargetKind::Subject:
        return TutorialTarget::IsTappable(subject) ? &subject : nullptr;
    case TargetKind::Opener:
        return OpenerOf(controller, subject);
    case TargetKind::Neighbour:
        return NeighbourOf(controller, subject);
    }
    return nullptr;
}

NodeBase* FirstTargetOf(TargetKind kind, const MechanicSighting& sighting, const GameController& controller) {
    // The first subject with a target wins; subjects no longer on the board are skipped.
    for (const int32_t id : sighting.subjects)
        if (NodeBase* subject = FindNode(controller, id))
            if (NodeBase* target = TargetOf(kind, controller, *subject))
                return target;
    return nullptr;
}

} // namespace

NodeBase* TutorialTarget::Find(const MechanicSighting& sighting, const GameController& controller) {
    const MechanicInfo& info = InfoOf(sighting.mechanic);
    NodeBase* target = FirstTargetOf(info.target, sighting, controller);
    // Tried only after the first kind has failed for all subjects, so a later subject's preferred
    // target beats an earlier one's fallback.
    if (!target && info.fallback)
        target = FirstTargetOf(*info.fallback, sighting, controller);
    return target;
}

bool TutorialTarget::IsTappable(const NodeBase& node) {
    if (node.IsBlocked)
        return false;
    if (const auto* flower = dynamic_cast<const LevelEditor::Flower*>(&node))
        return flower->IsInNode && !flower->IsCollected;
    if (const auto* tunnel = dynamic_cast<const LevelEditor::Tunnel*>(&node))
        return !tunnel->IsFinished() && tunnel->CurrentFlower;
    // Node types other than flowers and logs never get a hand of their own.
    return false;
}

glm::vec3 TutorialTarget::TapPoint(const NodeBase& node) {
    // A log without a front flower falls back to its own position.
    if (const auto* tunnel = dynamic_cast<const LevelEditor::Tunnel*>(&node))
        if (const LevelEditor::Flower* front = tunnel->CurrentFlower.Get())
            return front->GetTransform().GetPosition();
    return node.GetTransform().GetPosition();
}

} // namespace GamePlay::Tutorial
