/*
 * Keeps one list of layer names for the whole program, in which a name's index is its id, so
 * entries are appended and never moved.
 */
#include "engine/UI/SortingLayer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string>& GetNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

} // namespace

int SortingLayer::Add(std::string name) {
    if (name.empty())
        throw std::invalid_argument("a sorting layer needs a name");
    // Keeps names unique, so the first match in NameToId is the only one.
    if (const int existing = NameToId(name); existing >= 0)
        return existing;
    GetNames().push_back(std::move(name));
    return static_cast<int>(GetNames().size()) - 1;
}

int SortingLayer::NameToId(std::string_view name) {
    const std::vector<std::string>& names = GetNames();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string SortingLayer::IdToName(int id) {
    return IsValid(id) ? GetNames()[static_cast<size_t>(id)] : std::string();
}

bool SortingLayer::IsValid(int id) {
    return id >= 0 && static_cast<size_t>(id) < GetNames().size();
}

void SortingLayer::RequireValid(int id) {
    if (!IsValid(id))
        throw std::invalid_argument("no sorting layer has id " + std::to_string(id));
}

void SortingLayer::Reset() {
    // Ids already held elsewhere, as by a Canvas, are not touched: after this, id 2 names nothing
    // until two layers have been added again.
    GetNames() = {"Default"};
}

} // namespace Engine
