/*
 * Builds the files of four generated enumerations from JSON assets and tells which differ from
 * those on disk. Render loads each asset, takes the member names from it and passes them to
 * EnumUpdater with the output path. Stale reads the files back and compares them with the rendered
 * text byte for byte. Nothing here writes a file, so a caller can check without changing the
 * project.
 */
#include "EnumSources.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEData.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/ABTestTypeNames.h"
#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace EnumGen {
namespace {

using Modules::FrameworkUtility::Utils::EnumUpdater;
using nlohmann::ordered_json;

// The result refers into asset, which must outlive it. Without the list check, a JSON object would
// be iterated as well, value by value.
const ordered_json& Items(const ordered_json& asset) {
    const ordered_json& items = Engine::Json::Member(asset, "Items");
    if (!items.is_array())
        throw std::runtime_error("The asset's \"Items\" is not a list");
    return items;
}

// get throws when Name is not a string, so a number is not turned into text.
std::string NameOf(const ordered_json& item) {
    return Engine::Json::Member(item, "Name").get<std::string>();
}

template <typename T>
EnumSources::Enumeration Render(std::string path, const std::vector<std::string>& names) {
    // This runs while path still holds its text; the return below moves it away.
    auto files = EnumUpdater::Render<T>(path, names);
    return {std::move(path), std::move(files)};
}

// A missing file differs too: a run that writes it is due.
bool Matches(const EnumUpdater::File& file) {
    // Binary mode compares line endings as stored, so a copy with converted newlines counts as
    // different.
    std::ifstream in(file.path, std::ios::binary);
    return in && std::string(std::istreambuf_iterator<char>(in), {}) == file.text;
}

} // namespace

std::vector<EnumSources::Enumeration> EnumSources::Render() {
    using Engine::Resources;
    // The EnumGen:: prefix reaches the template above; a plain Render would find this member
    // function instead.
    return {
        EnumGen::Render<Modules::UI::ScreenManager::ScreenType>(
            "Modules/UI/ScreenManager/ScreenType", NamesInOrder(Resources::LoadJson("ScreenData"))),
        EnumGen::Render<Modules::Utility::InventorySystem::InventoryItemType>(
            "Modules/Utility/InventorySystem/InventoryItemType",
            NamesInOrder(Resources::LoadJson("InventoryData"))),
        EnumGen::Render<Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType>(
            "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType",
            NamesByIndex(Resources::LoadJson("AnalyticsFTUEData"))),
        EnumGen::Render<Modules::Utility::ABTestSystem::ABTestType>(
            "Modules/Utility/ABTestSystem/ABTestType",
            NamesInOrder(Resources::LoadJson(Modules::Utility::ABTestSystem::ABHelper::ABDataFileName))),
    };
}

// One differing file is enough to list the enumeration, and its path appears once however many
// differ.
std::vector<std::string> EnumSources::Stale(const std::vector<Enumeration>& enumerations) {
    std::vector<std::string> stale;
    for (const Enumeration& enumeration : enumerations)
        if (!std::all_of(enumeration.files.begin(), enumeration.files.end(), Matches))
            stale.push_back(enumeration.path);
    return stale;
}

std::vector<std::string> EnumSources::NamesInOrder(const ordered_json& asset) {
    std::vector<std::string> names;
    for (const ordered_json& item : Items(asset))
        names.push_back(NameOf(item));
    return names;
}

// The order is left to AnalyticsFTUEData, which parses the asset itself, so no second sort has to
// be kept in step here.
std::vector<std::string> EnumSources::NamesByIndex(const ordered_json& asset) {
    return Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEData::FromJson(asset).NamesByIndex();
}

} // namespace EnumGen
