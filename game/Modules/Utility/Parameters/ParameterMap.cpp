/*
 * Keeps key and value pairs in one flat vector, searched from the front, with unique keys. Add
 * refuses a held key and Set overwrites it, and both append a new key at the end, which is what
 * preserves insertion order.
 */
#include "Modules/Utility/Parameters/ParameterMap.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::Utility::Parameters {

// Goes through Add, so a key listed twice throws.
ParameterMap::ParameterMap(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries)
        Add(key, value);
}

void ParameterMap::Add(std::string key, ParameterValue value) {
    if (Contains(key))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    // The key is moved only here, after the duplicate check and its error text have used it.
    _entries.emplace_back(std::move(key), std::move(value));
}

void ParameterMap::Set(std::string key, ParameterValue value) {
    for (auto& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

const ParameterValue& ParameterMap::At(std::string_view key) const {
    if (const ParameterValue* value = Find(key))
        return *value;
    throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

const ParameterValue* ParameterMap::Find(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    // The pointer leads into the vector, so a later append or removal can leave it dangling.
    return it == _entries.end() ? nullptr : &it->second;
}

bool ParameterMap::Remove(std::string_view key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it == _entries.end())
        return false;
    // Erasing shifts the later entries forward, so their order stays the same.
    _entries.erase(it);
    return true;
}

} // namespace Modules::Utility::Parameters
