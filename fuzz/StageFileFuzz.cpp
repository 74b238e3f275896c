// A stage file, as the game loads it for play and the editor saves it again.
#include "FuzzInput.h"

#include "LevelEditor/CustomLevelProperties.h"
#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/StageFileReader.h"
#include "LevelEditor/TunnelNodeData.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

using LevelEditor::NodeData;
using LevelEditor::NodeType;
using StageRecord = Modules::Utility::LevelSystem::LevelDataBase<LevelEditor::CustomLevelProperties>;

StageRecord ReadStage(std::string_view text) {
    return StageRecord::FromJson(Engine::Resources::ParseJson(text, "stage"));
}

// Each node's payload, read when the node is built.
void ReadPayloads(const StageRecord& stage) {
    const auto& nodes = stage.custom_level_properties.Nodes;
    if (!nodes)
        return;
    for (const NodeData& node : *nodes) {
        if (node.Type == NodeType::Flower)
            Fuzz::ReadOrRefuse([&] { return LevelEditor::FlowerNodeData::FromJson(node.Data); });
        else if (node.Type == NodeType::Tunnel)
            Fuzz::ReadOrRefuse([&] { return LevelEditor::TunnelNodeData::FromJson(node.Data); });
    }
}

// The editor writes a loaded stage back as its compact text: that text must read again, and saving what
// it reads must write the same text (a first save may round what a payload holds to 32 bits; no later one).
void ExpectSaveReadsBack(const StageRecord& stage) {
    const std::string saved = Engine::Json::Write(stage.ToJson());
    const std::string savedAgain = Engine::Json::Write(ReadStage(saved).ToJson());
    Fuzz::Expect(saved == savedAgain, "a saved stage reads back as the same stage");
}

// The play load's shortcut reads only what the general reading reads the same.
void ExpectShortcutAgrees(std::string_view text, const std::optional<StageRecord>& stage) {
    const std::optional<StageRecord> direct = LevelEditor::StageFileReader::TryRead(text);
    Fuzz::Expect(!direct || direct == stage, "the direct reading gives the record the general one gives");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto stage = Fuzz::ReadOrRefuse([&] { return ReadStage(Fuzz::AsText(data, size)); });
    ExpectShortcutAgrees(Fuzz::AsText(data, size), stage);
    if (stage) {
        ReadPayloads(*stage);
        ExpectSaveReadsBack(*stage);
    }
    return 0;
}
