#pragma once

#include "Modules/Utility/Parameters/ParameterValue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::Utility::Parameters {

// A dictionary from text keys to parameter values that keeps insertion order. Small by nature, so a
// flat list beats a tree or a hash here.
class ParameterMap {
public:
    using Entry = std::pair<std::string, ParameterValue>;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<Entry> entries);

    // Adds a new key; a key already held is an error.
    void Add(std::string key, ParameterValue value);
    // Replaces the value of a held key in place, or appends a new one.
    void Set(std::string key, ParameterValue value);
    // The value of a held key; a key the map does not hold is an error naming it.
    const ParameterValue& At(std::string_view key) const;
    const ParameterValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const ParameterMap&) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace Modules::Utility::Parameters
