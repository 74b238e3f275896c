#pragma once

#include "LevelEditor/CustomLevelProperties.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"

#include <optional>
#include <string_view>

namespace LevelEditor {

// Reads a stage file's text straight into its record, with no JSON tree of the whole file in between: that
// tree cost more than building the stage from the record. It takes the shape the editor writes (the
// record's members under their exact names, each once), through the same value rules as
// LevelDataBase::FromJson; any other text, valid or not, it leaves to FromJson of the parsed text, which
// gives the record or the error.
class StageFileReader {
public:
    using Record = Modules::Utility::LevelSystem::LevelDataBase<CustomLevelProperties>;

    // The record FromJson would read from the text, or nullopt when the text is not of the editor's shape.
    static std::optional<Record> TryRead(std::string_view text);
};

} // namespace LevelEditor
