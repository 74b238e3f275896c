#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace LevelEditor {

// A map that walks its entries in the order they were added: a flat list for the walk, and each key's
// place in it for lookups, which a stage of a thousand nodes and their channels makes often.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Throws std::invalid_argument when the key is present.
    void Add(const K& key, V value) {
        if (Contains(key))
            throw std::invalid_argument("the key is already present");
        _places.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }
    V* Find(const K& key) {
        const auto found = _places.find(key);
        return found == _places.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    // Throws std::out_of_range when the key is absent.
    V& At(const K& key) {
        if (V* value = Find(key))
            return *value;
        throw std::out_of_range("the key is not present");
    }
    const V& At(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->At(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Later entries keep their order; false when the key was absent.
    bool Remove(const K& key) {
        const auto found = _places.find(key);
        if (found == _places.end())
            return false;
        const size_t place = found->second;
        _places.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(place));
        for (auto& [other, otherPlace] : _places)
            if (otherPlace > place)
                --otherPlace;
        return true;
    }
    void Clear() {
        _entries.clear();
        _places.clear();
    }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    // A copy, for walks that remove entries.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const Entry& entry : _entries)
            keys.push_back(entry.first);
        return keys;
    }

    // Entries' keys are not to be changed through these.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::map<K, size_t> _places;
};

} // namespace LevelEditor
