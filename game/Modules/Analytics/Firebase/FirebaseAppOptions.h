#pragma once

#include <string>

namespace Modules::Analytics::Firebase {

// The service's project settings as its console gives them; kept with the project, read by no code.
struct FirebaseAppOptions {
    std::string apiKey;
    std::string appId;
    std::string messageSenderId;
    std::string projectId;
    std::string storageBucket;
};

} // namespace Modules::Analytics::Firebase
