// The A/B test data, as the A/B system reads it at start, and each test's conditions, which read their
// own texts when they are processed.
#include "FuzzInput.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/ABTestData.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using Modules::Utility::ABTestSystem::ABHelper;
using Modules::Utility::ABTestSystem::ABTestData;

// Conditions ask the device store; this run's own folder keeps a player's store out of it.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("waterbloom-ab-fuzz-" + std::to_string(::getpid()));
    return folder;
}

void RemoveDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Application::SetPersistentDataPath(DataFolder());
    std::atexit(&RemoveDataFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto tests = Fuzz::ReadOrRefuse([&] {
        return ABTestData::FromJson(
            Engine::Resources::ParseJson(Fuzz::AsText(data, size), ABHelper::ABDataFileName));
    });
    if (tests)
        for (const auto& test : tests->Items)
            Fuzz::ReadOrRefuse([&] { return test.ProcessConditions(); });
    return 0;
}
