/*
 * Writes the difficulty table as comma-separated text and reads it back, one header line and then
 * one row per level. Two of the columns, the win rate and the newly seen mechanics, are computed
 * while writing and skipped while reading. Fields carry no names within a row, so the format
 * string in Write and the sequence of calls in ReadRow must list the columns in the same order. A
 * field that is read but doesn't parse throws std::runtime_error with its line number.
 */
#include "DifficultyCsv.h"

#include "RampRules.h"

#include "engine/Core/EnumNames.h"

#include <fmt/format.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Difficulty {
namespace {

using GamePlay::Tutorial::Mechanic;
using Modules::Utility::LevelSystem::LevelType;

// Stands for an empty list of mechanics, so that the column is never blank.
constexpr const char* NONE = "-";
// Counts the two computed columns too; it changes together with the format in Write and the calls
// in ReadRow.
constexpr size_t FIELDS = 12;

// Names are parted by spaces because a comma would add a field to the row.
std::string NamesOf(const std::vector<Mechanic>& mechanics) {
    return mechanics.empty() ? NONE : MechanicNames(mechanics, " ");
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    // getline reports no empty part after a final separator: "a,b," gives only two parts in the
    // loop, and this adds the third. An empty text gives none.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// A row's fields read in order, each failure naming the row's line.
class RowReader {
public:
    // The count is settled here once, which is what lets Next index without a check.
    RowReader(const std::string& line, int lineNumber) : _fields(Split(line, ',')), _lineNumber(lineNumber) {
        if (_fields.size() != FIELDS)
            Fail(fmt::format("{} fields where {} belong", _fields.size(), FIELDS));
    }

    // The whole field must be consumed: "3.5" read as int stops at the point and fails.
    template <typename T>
    T Number() {
        const std::string& field = Next();
        T value{};
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size())
            Fail("\"" + field + "\" is not a number");
        return value;
    }
    LevelType Type() {
        const std::string& field = Next();
        const auto type = Engine::EnumFromString<LevelType>(field);
        if (!type)
            Fail("\"" + field + "\" is no level type");
        return *type;
    }
    bool YesOrNo() {
        const std::string& field = Next();
        if (field != "yes" && field != "no")
            Fail("\"" + field + "\" is neither yes nor no");
        return field == "yes";
    }
    // The dash gives an empty list; any single unknown name fails the row.
    std::vector<Mechanic> Mechanics() {
        const std::string& field = Next();
        std::vector<Mechanic> mechanics;
        if (field == NONE)
            return mechanics;
        for (const std::string& name : Split(field, ' '))
            mechanics.push_back(MechanicNamed(name));
        return mechanics;
    }
    void Skip() { Next(); }

private:
    // Relies on at most FIELDS calls per row. The reference stays valid because _fields doesn't
    // change after construction.
    const std::string& Next() { return _fields[_next++]; }
    // The position in MECHANICS is cast to the enumerator, so that table has to keep the order of
    // the enum.
    Mechanic MechanicNamed(const std::string& name) const {
        for (size_t kind = 0; kind < GamePlay::Tutorial::MECHANICS.size(); ++kind)
            if (name == GamePlay::Tutorial::MECHANICS[kind].name)
                return static_cast<Mechanic>(kind);
        Fail("\"" + name + "\" is no mechanic");
    }
    // Being noreturn lets MechanicNamed end without a value and Type dereference its result after
    // the check.
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(fmt::format("difficulty table, line {}: {}", _lineNumber, why));
    }

    std::vector<std::string> _fields;
    size_t _next = 0;
    int _lineNumber;
};

// Each call takes the next field, so these statements can't be reordered: twelve calls for twelve
// columns.
LevelDifficulty ReadRow(const std::string& line, int lineNumber) {
    RowReader row(line, lineNumber);
    LevelDifficulty level;
    level.level = row.Number<int>();
    level.stages = row.Number<int>();
    level.type = row.Type();
    level.measure.plays = row.Number<int>();
    level.measure.wins = row.Number<int>();
    // The rate follows from the counts; the means are read as written.
    row.Skip();
    level.measure.meanTaps = row.Number<double>();
    level.measure.meanWrongMoves = row.Number<double>();
    level.measure.meanHighestFill = row.Number<double>();
    level.losable = row.YesOrNo();
    level.mechanics = row.Mechanics();
    // New mechanics follow from the rows before.
    row.Skip();
    return level;
}

} // namespace

// The means are rounded to two decimals, so a table read back is not exactly what was written:
// 12.346 returns as 12.35. FirstSeen gets the whole list and the index because its column depends
// on the levels before, which makes the order of the list matter.
void DifficultyCsv::Write(std::ostream& out, const std::vector<LevelDifficulty>& levels) {
    out << HEADER << '\n';
    for (size_t index = 0; index < levels.size(); ++index) {
        const LevelDifficulty& level = levels[index];
        const FairPlay::LevelMeasure& measure = level.measure;
        out << fmt::format("{},{},{},{},{},{:.3f},{:.2f},{:.2f},{:.2f},{},{},{}\n", level.level, level.stages,
                           Engine::EnumToString(level.type), measure.plays, measure.wins, measure.WinRate(),
                           measure.meanTaps, measure.meanWrongMoves, measure.meanHighestFill,
                           level.losable ? "yes" : "no", NamesOf(level.mechanics),
                           NamesOf(RampRules::FirstSeen(levels, index)));
    }
}

// An empty stream fails like a wrong header. An exception from any row discards the rows already
// read.
std::vector<LevelDifficulty> DifficultyCsv::Read(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) || line != HEADER)
        throw std::runtime_error("difficulty table, line 1: not the header " + std::string(HEADER));
    std::vector<LevelDifficulty> levels;
    for (int lineNumber = 2; std::getline(in, line); ++lineNumber)
        if (!line.empty())
            levels.push_back(ReadRow(line, lineNumber));
    return levels;
}

} // namespace Difficulty
