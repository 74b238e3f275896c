/*
 * Reads a stage record from text that has exactly the expected shape, and gives none for any
 * other. The parser's events are first stored as a flat token list, then a reader walks that list
 * once from front to back and fills the record. A token that does not fit throws OtherShape, which
 * TryRead turns into an empty result. Values are moved out of the tokens as they are read, so a
 * list serves one reading only.
 */
#include "LevelEditor/StageFileReader.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace LevelEditor {
namespace {

using Json = nlohmann::ordered_json;
using Modules::Utility::LevelSystem::LevelJson;

// What the text is not: the general reading takes it from here.
struct OtherShape {};

// Every member name of the editor's shape, so that a name among them is kept as a number.
constexpr std::string_view SHAPE_NAMES[] = {
    "Index",    "Type",        "width",
    "height",   "tiles",       "custom_level_properties",
    "Nodes",    "Connections", "RandomFlowerColorData",
    "Move",     "Time",        "Id",
    "Position", "Rotation",    "Data",
    "X",        "Y",           "Z",
    "Id1",      "Id2",
};

// The kind tells which field counts: name for a Key, value for a Value. For the four brackets both
// keep their defaults.
struct Token {
    enum class Kind : uint8_t { Value, Key, BeginObject, EndObject, BeginArray, EndArray };
    Kind kind = Kind::Value;
    // A Key's name: its place in SHAPE_NAMES, or past their count its place in Tokens::otherNames.
    uint32_t name = 0;
    // A Value's scalar.
    Json value;
};

// Names are numbered across two tables. SHAPE_NAMES holds 20, so number 1 is "Type", 20 is the
// first of otherNames and 22 the third.
struct Tokens {
    std::vector<Token> list;
    // Names outside the shape, a payload's own members' or any other.
    std::vector<std::string> otherNames;

    // The view points into one of the tables. Growing otherNames could leave it dangling, so names
    // are looked up only after parsing has ended.
    std::string_view NameOf(const Token& key) const {
        return key.name < std::size(SHAPE_NAMES) ? SHAPE_NAMES[key.name]
                                                 : otherNames[key.name - std::size(SHAPE_NAMES)];
    }
};

// nlohmann's parse events as a list, so the record can be read from it front to back. The events are the
// ones its own tree building gets, from the same lexer: numbers, strings and errors come out alike.
class TokenList {
public:
    using Kind = Token::Kind;

    explicit TokenList(Tokens& tokens) : _tokens(tokens) {}

    // Returning true from an event tells nlohmann to go on; false stops the parse.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    // The number's original spelling is dropped and only its value kept.
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)); }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    // JSON text has no binary values; this is here because the parser's interface asks for it.
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Mark(Kind::BeginObject); }
    bool key(Json::string_t& name) {
        const auto* known = std::find(std::begin(SHAPE_NAMES), std::end(SHAPE_NAMES), name);
        auto place = static_cast<uint32_t>(known - std::begin(SHAPE_NAMES));
        if (known == std::end(SHAPE_NAMES)) {
            // The place is taken before the name is added: the third outside name gets 20 + 2 =
            // 22. A name that occurs again is stored again under a new number.
            place += static_cast<uint32_t>(_tokens.otherNames.size());
            _tokens.otherNames.push_back(std::move(name));
        }
        _tokens.list.push_back({Kind::Key, place, Json()});
        return true;
    }
    bool end_object() { return Mark(Kind::EndObject); }
    bool start_array(std::size_t) { return Mark(Kind::BeginArray); }
    bool end_array() { return Mark(Kind::EndArray); }
    // With false here, malformed text makes sax_parse return false instead of throwing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool Add(Json value) {
        _tokens.list.push_back({Kind::Value, 0, std::move(value)});
        return true;
    }
    bool Mark(Kind kind) {
        _tokens.list.push_back({kind, 0, Json()});
        return true;
    }

    Tokens& _tokens;
};

// A cursor over the tokens that only moves forward. The IsAt checks look without moving; the Take
// and Read methods consume what they return.
class TokenReader {
public:
    using Kind = Token::Kind;

    explicit TokenReader(Tokens& tokens) : _tokens(tokens) {}

    // False past the last token, so Take at the end throws OtherShape and never reads outside the
    // list.
    bool IsAt(Kind kind) const { return _next < _tokens.list.size() && _tokens.list[_next].kind == kind; }
    bool IsAtNull() const { return IsAt(Kind::Value) && _tokens.list[_next].value.is_null(); }
    Token& Take(Kind kind) {
        if (!IsAt(kind))
            throw OtherShape{};
        return _tokens.list[_next++];
    }
    Json& TakeValue() { return Take(Kind::Value).value; }
    std::string_view TakeName() { return _tokens.NameOf(Take(Kind::Key)); }
    bool IsDone() const { return _next == _tokens.list.size(); }

    // An object whose members all have names from the list, each at most once; readMember(index, name)
    // reads the value of the member names[index].
    template <typename ReadMember>
    void ReadObject(std::initializer_list<std::string_view> names, ReadMember readMember) {
        Take(Kind::BeginObject);
        // One bit for each name. With X, Y, Z, reading Y sets 2 and X makes it 3; a second Y finds
        // its bit set and is refused. An unknown name shifts by the number of names before it is
        // refused, so a list must stay below 32 names.
        uint32_t seen = 0;
        // Members may come in any order and may be missing, in which case the target keeps its
        // default.
        while (!IsAt(Kind::EndObject)) {
            const auto* known = std::find(names.begin(), names.end(), TakeName());
            const auto index = static_cast<size_t>(known - names.begin());
            const uint32_t bit = uint32_t{1} << index;
            if (known == names.end() || (seen & bit) != 0)
                throw OtherShape{};
            seen |= bit;
            // The callback must consume exactly this member's value, or the next turn of the loop
            // finds no key where it expects one.
            readMember(index, *known);
        }
        Take(Kind::EndObject);
    }

    // A null gives none; every element goes through readItem.
    template <typename T, typename ReadItem>
    void ReadList(std::optional<std::vector<T>>& field, ReadItem readItem) {
        // Null and an empty array stay distinct: null gives no list, while [] gives a list without
        // items.
        if (IsAtNull()) {
            ++_next;
            field.reset();
            return;
        }
        Take(Kind::BeginArray);
        std::vector<T> items;
        while (!IsAt(Kind::EndArray))
            items.push_back(readItem());
        Take(Kind::EndArray);
        field = std::move(items);
    }

    // Any value, as nlohmann's tree building makes it: a repeated name's last value in its first place.
    // Deeper nesting than a payload has is left to that building, which needs no stack for it.
    Json ReadAny(int depth = 0) {
        // The value is moved out, leaving its token behind without it.
        if (IsAt(Kind::Value))
            return std::move(TakeValue());
        // Scalars have already returned, so the limit concerns only arrays and objects: 32 nested
        // inside one another are read, and a 33rd is refused.
        if (depth == MAX_DEPTH)
            throw OtherShape{};
        if (IsAt(Kind::BeginArray)) {
            ++_next;
            Json array = Json::array();
            while (!IsAt(Kind::EndArray))
                array.push_back(ReadAny(depth + 1));
            ++_next;
            return array;
        }
        Take(Kind::BeginObject);
        Json object = Json::object();
        while (!IsAt(Kind::EndObject)) {
            const std::string_view name = TakeName();
            // Assigning through the name covers repeats: {"a":1,"b":2,"a":3} gives a = 3, then b =
            // 2. ReadObject, in contrast, refuses a repeated name.
            object[std::string(name)] = ReadAny(depth + 1);
        }
        ++_next;
        return object;
    }

    // An array or object here is another shape and throws OtherShape; a scalar goes on to
    // LevelJson, which is given the member's name as well.
    int32_t ReadInt32(std::string_view name) { return LevelJson::ToInt32(TakeValue(), name); }
    float ReadFloat(std::string_view name) { return LevelJson::ToFloat(TakeValue(), name); }
    template <typename E>
    E ReadEnum() {
        return Engine::Json::ReadEnum<E>(TakeValue());
    }

private:
    static constexpr int MAX_DEPTH = 32;

    Tokens& _tokens;
    size_t _next = 0;
};

// A payload that is a scalar or an array is left to the general reading.
Json ReadObjectOrNull(TokenReader& reader) {
    Json value = reader.ReadAny();
    if (!value.is_object() && !value.is_null())
        throw OtherShape{};
    return value;
}

std::optional<SerializedVector3> ReadVector(TokenReader& reader) {
    if (reader.IsAtNull()) {
        // The null has to be consumed, or the caller would find it where the next key should be.
        reader.TakeValue();
        return std::nullopt;
    }
    SerializedVector3 vector;
    // The order must match the names passed below, since the member's index picks the field: "Y"
    // is 1 and writes vector.Y.
    float* const fields[] = {&vector.X, &vector.Y, &vector.Z};
    reader.ReadObject({"X", "Y", "Z"}, [&](size_t member, std::string_view name) {
        *fields[member] = reader.ReadFloat(name);
    });
    return vector;
}

NodeData ReadNode(TokenReader& reader) {
    NodeData node;
    // The case numbers are places in this list, so the two must be changed together. The default
    // case can only be the last name, because ReadObject refuses unknown ones.
    reader.ReadObject({"Type", "Id", "Position", "Rotation", "Data"},
                      [&](size_t member, std::string_view name) {
                          switch (member) {
                          case 0:
                              node.Type = reader.ReadEnum<NodeType>();
                              break;
                          case 1:
                              node.Id = reader.ReadInt32(name);
                              break;
                          case 2:
                              node.Position = ReadVector(reader);
                              break;
                          case 3:
                              node.Rotation = ReadVector(reader);
                              break;
                          default:
                              node.Data = ReadObjectOrNull(reader);
                          }
                      });
    return node;
}

ConnectionData ReadConnection(TokenReader& reader) {
    ConnectionData connection;
    // Paired with the names by index, as in ReadVector.
    int32_t* const fields[] = {&connection.Id1, &connection.Id2};
    reader.ReadObject({"Id1", "Id2"}, [&](size_t member, std::string_view name) {
        *fields[member] = reader.ReadInt32(name);
    });
    return connection;
}

// The three lists may be null, but the properties themselves must be an object; a null in their
// place is another shape.
CustomLevelProperties ReadProperties(TokenReader& reader) {
    CustomLevelProperties properties;
    const std::initializer_list<std::string_view> names{"Nodes", "Connections", "RandomFlowerColorData",
                                                        "Move", "Time"};
    reader.ReadObject(names, [&](size_t member, std::string_view name) {
        switch (member) {
        case 0:
            reader.ReadList(properties.Nodes, [&] { return ReadNode(reader); });
            break;
        case 1:
            reader.ReadList(properties.Connections, [&] { return ReadConnection(reader); });
            break;
        case 2:
            // Every element is read under the list's own name, as elements have none.
            reader.ReadList(properties.RandomFlowerColorData, [&] { return reader.ReadInt32(name); });
            break;
        case 3:
            properties.Move = reader.ReadInt32(name);
            break;
        default:
            properties.Time = reader.ReadInt32(name);
        }
    });
    return properties;
}

// The top level follows the same scheme, with tiles kept as raw JSON objects and the custom
// properties read by their own function.
StageFileReader::Record ReadRecord(TokenReader& reader) {
    StageFileReader::Record record;
    reader.ReadObject({"Index", "Type", "width", "height", "tiles", "custom_level_properties"},
                      [&](size_t member, std::string_view name) {
                          switch (member) {
                          case 0:
                              record.Index = reader.ReadInt32(name);
                              break;
                          case 1:
                              record.Type = reader.ReadEnum<Modules::Utility::LevelSystem::LevelType>();
                              break;
                          case 2:
                              record.width = reader.ReadInt32(name);
                              break;
                          case 3:
                              record.height = reader.ReadInt32(name);
                              break;
                          case 4:
                              reader.ReadList(record.tiles, [&] {
                                  // Read whole first and checked afterwards, so a null or scalar
                                  // tile also counts as another shape.
                                  Json tile = reader.ReadAny();
                                  if (!tile.is_object())
                                      throw OtherShape{};
                                  return tile;
                              });
                              break;
                          default:
                              record.custom_level_properties = ReadProperties(reader);
                          }
                      });
    return record;
}

} // namespace

std::optional<StageFileReader::Record> StageFileReader::TryRead(std::string_view text) {
    // About one event for every four characters of the editor's compact text.
    Tokens tokens;
    // A text of 4000 characters reserves room for 1000 tokens; a denser one only makes the list
    // grow.
    tokens.list.reserve(text.size() / 4);
    TokenList list(tokens);
    // sax_parse is strict by default, so text left over after the record's value fails here too.
    if (!Json::sax_parse(text, &list))
        return std::nullopt;
    TokenReader reader(tokens);
    // Only the two kinds caught below become an empty result; any other exception, such as a
    // failed allocation, reaches the caller.
    try {
        Record record = ReadRecord(reader);
        if (!reader.IsDone())
            return std::nullopt;
        return record;
    } catch (const OtherShape&) {
        return std::nullopt;
    } catch (const std::runtime_error&) {
        // A value the rules refuse: FromJson names it, as the first one in its own reading order.
        return std::nullopt;
    }
}

} // namespace LevelEditor
