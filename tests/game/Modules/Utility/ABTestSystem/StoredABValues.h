#pragma once

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/Conditions/ProcessResult.h"
#include "engine/Storage/PlayerPrefs.h"

#include <map>
#include <string>

// An otherwise empty device store in which only these tests are decided, with these values.
inline void StoreOnlyABValues(const std::map<std::string, int>& values) {
    Engine::PlayerPrefs::DeleteAll();
    for (const auto& [name, value] : values)
        Modules::Utility::ABTestSystem::ABHelper::SetABVariantId(name, value);
}

// A membership condition's names, the decided tests and the result they give.
struct ABNamesCase {
    const char* abNames;
    std::map<std::string, int> stored;
    Modules::Utility::ABTestSystem::Conditions::ProcessResult result;
};
