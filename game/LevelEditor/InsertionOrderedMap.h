#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace LevelEditor {

// A map that walks its entries in the order they were added. Stages hold tens of nodes, so a flat list
// with linear lookup beats a hash map and keeps the walk order for free.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Throws std::invalid_argument when the key is present.
    void Add(const K& key, V value) {
        if (Contains(key))
            throw std::invalid_argument("the key is already present");
        _entries.emplace_back(key, std::move(value));
    }
    V* Find(const K& key) {
        const auto found = Locate(key);
        return found == _entries.end() ? nullptr : &found->second;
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
        const auto found = Locate(key);
        if (found == _entries.end())
            return false;
        _entries.erase(found);
        return true;
    }
    void Clear() { _entries.clear(); }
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

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    auto Locate(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&key](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> _entries;
};

} // namespace LevelEditor
