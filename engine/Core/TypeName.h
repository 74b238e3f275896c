#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The type's name as written in the source ("Modules::Analytics::Firebase::FirebaseAnalyticsPlatform"),
// or the compiler's own name where it cannot be read back.
std::string TypeName(const std::type_info& type);

} // namespace Engine
