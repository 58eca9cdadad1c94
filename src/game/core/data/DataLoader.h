#pragma once
// Reading the designer data files (data/*.json).
//
// Every table of the game reads its file through this layer, so that a broken file is
// always reported the same way: one line that names the file, the place in it and the
// problem, for example
//
//   /path/data/missions.json: Missions[3].MissionType: unknown name 'KillBoss' (expected one of: CollectGold, ...)
//   /path/data/items.json: not JSON: parse error at line 12, column 5: ...
//
// The line travels as a DataError. Loaders let it go: a scene stage that throws fails
// the scene load with that message, and the game does not start on broken data.
//
//   DataNode root = DataLoader::Load("missions.json");
//   for (const DataNode& row : root["Missions"].Elements()) {
//       auto id = row["MissionID"].Enum<MissionID>();
//       int target = row["TargetObjective"].Int();
//       std::string sprite = row.String("MissionSprite", "");   // optional, with a default
//   }
//
// Values are checked strictly: an integer field takes only whole numbers that fit in 32
// bits, a float field takes any number, an enumeration field takes an exact member name.
// A null counts as absent for the optional reads.
//
// Arrays and objects nest at most kMaxDataDepth deep (the shipped files use up to seven levels);
// quoted values in messages are shortened and cleaned of control bytes.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/data/EnumTable.h"

namespace Korvane {

inline constexpr int kMaxDataDepth = 64;

// A data file that cannot be used. what() is the one line described above.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a loaded file, together with the way to it ("Missions[3].MissionType").
// Nodes share the loaded document and stay valid after the loader returns.
class DataNode {
public:
    const std::string& File() const { return _doc->file; }
    const std::string& Path() const { return _path; }
    const nlohmann::json& Json() const { return *_value; }

    bool IsNull() const { return _value->is_null(); }
    bool IsObject() const { return _value->is_object(); }
    bool IsArray() const { return _value->is_array(); }

    // Objects. `Has` is true for a member that is present and not null.
    bool Has(std::string_view key) const;
    // A required member: missing (or null) is an error.
    DataNode operator[](std::string_view key) const;
    // An optional member: none when missing or null.
    std::optional<DataNode> Find(std::string_view key) const;
    // Rejects members whose names are not listed (a misspelt field would otherwise go
    // unnoticed and fall back to its default).
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    // Arrays: the elements in order; an error when this is not an array.
    std::vector<DataNode> Elements() const;
    std::size_t Size() const;

    // Values of this node.
    std::int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    template <NamedEnum E>
    E Enum() const;

    // Members with a default for when they are missing or null.
    std::int32_t Int(std::string_view key, std::int32_t fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;
    template <NamedEnum E>
    E Enum(std::string_view key, E fallback) const;

    // Throws the DataError for a problem at this place.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend class DataLoader;
    struct Document {
        std::string file;
        nlohmann::json root;
    };
    DataNode(std::shared_ptr<const Document> doc, const nlohmann::json* value, std::string path)
        : _doc(std::move(doc)), _value(value), _path(std::move(path)) {}

    DataNode Child(const nlohmann::json& value, std::string path) const { return DataNode(_doc, &value, std::move(path)); }
    std::string MemberPath(std::string_view key) const;
    [[noreturn]] void FailType(std::string_view expected) const;
    [[noreturn]] void FailEnum(std::string_view text, std::vector<std::string_view> names) const;

    std::shared_ptr<const Document> _doc;
    const nlohmann::json* _value;
    std::string _path;
};

class DataLoader {
public:
    // The folder of the designer data (--asset-dir); the data folder beside the sources
    // unless set.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // Reads and parses a file of the data folder, by its name ("missions.json").
    static DataNode Load(std::string_view fileName);
    // Reads and parses a file at a path.
    static DataNode LoadFile(const std::filesystem::path& path);
    // Parses text; `fileName` names it in messages.
    static DataNode Parse(std::string_view text, std::string fileName);
};

// The one-line message for a problem at a place of a file (no place: the file itself).
std::string DataErrorMessage(std::string_view file, std::string_view path, std::string_view problem);

template <NamedEnum E>
E DataNode::Enum() const {
    if (!_value->is_string()) FailType("a name");
    const auto& text = _value->get_ref<const std::string&>();
    E out{};
    if (!TryParse<E>(text, out)) {
        std::vector<std::string_view> names;
        for (const auto& entry : EnumEntries<E>()) names.push_back(entry.Name);
        FailEnum(text, std::move(names));
    }
    return out;
}

template <NamedEnum E>
E DataNode::Enum(std::string_view key, E fallback) const {
    auto member = Find(key);
    return member ? member->Enum<E>() : fallback;
}

}  // namespace Korvane
