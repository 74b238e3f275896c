#include "sdk/Firebase/Crashlytics.h"

#include "engine/Core/Guard.h"
#include "sdk/ServiceRecorder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Sdk::Firebase {
namespace {

// The type as written in code ("std::runtime_error"), or the compiler's name if it cannot be demangled.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

void Crashlytics::RecordException(const std::exception& exception) {
    Engine::Guarded([&] {
        ServiceRecorder(SERVICE_NAME)
            .Append({{"call", "record_exception"},
                     {"fatal", false},
                     {"type", TypeName(typeid(exception))},
                     {"message", exception.what()}});
    });
}

} // namespace Sdk::Firebase
