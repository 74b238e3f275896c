#pragma once

#include <stdexcept>
#include <string>

namespace Generator {

// A seed step whose stage breaks a rule; the generator notes why and tries the next step.
class StageRejected : public std::runtime_error {
public:
    explicit StageRejected(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace Generator
