/*
 * Checks building object hierarchies from templates, placing them and finding templates by path. A
 * template pairs a name with a builder function that fills a given root; Instantiate runs it and
 * holds back Awake until the copy is complete and in position. The probe and the recorders show
 * what the components found at that moment.
 */
#include "engine/Core/Template.h"

#include "engine/Core/Lifecycle.h"
#include "support/EngineTest.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::ElementsAre;

// Records, at Awake, how much of its hierarchy and pose already exists.
class HierarchyProbe final : public Component {
public:
    void Awake() override {
        childrenAtAwake = GetTransform().GetChildCount();
        positionAtAwake = GetTransform().GetPosition();
    }
    size_t childrenAtAwake = 0;
    glm::vec3 positionAtAwake{0.0f};
};

class TemplateTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    // The probe is added before the Petals child exists, so counting one child in Awake is
    // possible only if waking waits for the builder to finish.
    Template flower{
        "Flower", [this](GameObject& root) {
            root.AddComponent<HierarchyProbe>();
            root.AddComponent<RecordingComponent>(calls);
            GameObject::Create("Petals", &root.GetTransform()).AddComponent<RecordingComponent>(calls);
        }};
};

TEST_F(TemplateTest, AwakeRunsOnceTheWholeHierarchyIsPlaced) {
    GameObject& parent = GameObject::Create("Board");
    parent.GetTransform().SetPosition({1, 0, 0});

    GameObject& copy = Instantiate(flower, &parent.GetTransform(), {3, 2, 1}, glm::quat(1, 0, 0, 0));

    auto* probe = copy.GetComponent<HierarchyProbe>();
    EXPECT_EQ(probe->childrenAtAwake, 1u);
    EXPECT_EQ(probe->positionAtAwake, glm::vec3(3, 2, 1));
    // The position passed in is a world position: (3, 2, 1) minus the parent's (1, 0, 0) leaves
    // (2, 2, 1).
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), glm::vec3(2, 2, 1));
    EXPECT_EQ(copy.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_THAT(calls, ElementsAre("Flower.Awake", "Flower.OnEnable", "Petals.Awake", "Petals.OnEnable"));
}

TEST_F(TemplateTest, RegistryFindsTemplatesByPathAndNamesAMissingOne) {
    Templates::Register("Nodes/Flower", flower);
    EXPECT_EQ(Instantiate(Templates::Get("Nodes/Flower")).GetName(), "Flower");
    // TryGet reports an unknown path with nullptr, whereas Get throws and names the path in its
    // message.
    EXPECT_EQ(Templates::TryGet("Nodes/Tunnel"), nullptr);
    try {
        Templates::Get("Nodes/Tunnel");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Nodes/Tunnel"));
    }
    // A default-made template has no builder to run and is refused.
    EXPECT_THROW(Instantiate(Template{}), std::invalid_argument);
}
