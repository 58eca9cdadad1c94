/*
 * Loads JSON text into a shared document and hands out nodes that point into it, each carrying its
 * path for error messages. Load and LoadFile read the bytes and pass them to Parse, which checks
 * the nesting depth, parses, and returns the root node. Readers then step down with Find,
 * operator[] and Elements, and convert values with the typed reads. Failed checks end in
 * DataErrorMessage, which gives them one common form.
 */
#include "game/core/data/DataLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Printable.h"

#ifndef KORVANE_DEFAULT_ASSET_DIR
#define KORVANE_DEFAULT_ASSET_DIR "data"
#endif

namespace Korvane {

namespace {

// The folder lives in a function-local static, so it is built on first use and can be set or read
// before other globals are initialised.
std::filesystem::path& DirectorySlot() {
    static std::filesystem::path directory = KORVANE_DEFAULT_ASSET_DIR;
    return directory;
}

// What a value is, in the words of a message.
std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
        default: return value.dump();  // numbers read best as themselves
    }
}

// Keeps a message on one line whatever the text it quotes.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    return out;
}

// A problem is a sentence, not a dump of the file: the JSON parser quotes what it read
// last, which can be a whole unterminated string.
constexpr std::size_t kProblemBytes = 300;

// Where the text opens more than kMaxDataDepth arrays and objects inside each other, as
// "line L, column C" of the bracket that goes too deep; empty when it stays within.
// Strings are skipped, so brackets inside them do not count.
std::string TooDeep(std::string_view text) {
    // Runs on the raw text before the parser sees it. With a limit of 64, the 65th bracket still
    // open at once is the one reported; lines and columns count from 1, and columns count bytes.
    int depth = 0;
    std::size_t line = 1, lineStart = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDataDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is not counted, which keeps the depth from going
            // negative and hiding later nesting; the parser rejects such text afterwards.
            --depth;
        }
    }
    return {};
}

}  // namespace

// Joins the parts as "file: path: problem" and drops the path part when it is empty. The problem
// is flattened and shortened on its own, so a long one cannot push out the file and path; the last
// pass flattens line breaks that came in with those two.
std::string DataErrorMessage(std::string_view file, std::string_view path, std::string_view problem) {
    std::string line(file);
    line += ": ";
    if (!path.empty()) {
        line += path;
        line += ": ";
    }
    line += eng::Printable(OneLine(problem), kProblemBytes);
    return OneLine(line);
}

void DataNode::Fail(std::string_view problem) const { throw DataError(DataErrorMessage(_doc->file, _path, problem)); }

// For example, reading 2.5 with Int() gives "expected an integer, found 2.5".
void DataNode::FailType(std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", found " + Describe(*_value));
}

void DataNode::FailEnum(std::string_view text, std::vector<std::string_view> names) const {
    // Up to 12 names are listed in full; a 13th turns the rest into ", ...".
    constexpr std::size_t kListed = 12;
    std::string problem = "unknown name '" + eng::Printable(text) + "' (expected one of: ";
    for (std::size_t i = 0; i < names.size() && i < kListed; ++i) {
        if (i > 0) problem += ", ";
        problem += names[i];
    }
    if (names.size() > kListed) problem += ", ...";
    problem += ")";
    Fail(problem);
}

// Under "Missions[3]" the key "MissionID" gives "Missions[3].MissionID"; at the root, whose path
// is empty, it gives the key alone.
std::string DataNode::MemberPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

bool DataNode::Has(std::string_view key) const {
    // Answers false for a value that is not an object, where Find throws.
    if (!_value->is_object()) return false;
    auto it = _value->find(key);
    return it != _value->end() && !it->is_null();
}

std::optional<DataNode> DataNode::Find(std::string_view key) const {
    if (!_value->is_object()) FailType("an object");
    auto it = _value->find(key);
    if (it == _value->end() || it->is_null()) return std::nullopt;
    return Child(*it, MemberPath(key));
}

DataNode DataNode::operator[](std::string_view key) const {
    auto member = Find(key);
    // The absent member has no node, so the error carries the path of the object that should hold
    // it.
    if (!member) Fail("missing field '" + std::string(key) + "'");
    return *member;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!_value->is_object()) FailType("an object");
    for (const auto& [name, value] : _value->items()) {
        bool known = false;
        for (std::string_view key : keys) known = known || key == name;
        if (!known) Fail("unknown field '" + eng::Printable(name) + "'");
    }
}

std::vector<DataNode> DataNode::Elements() const {
    if (!_value->is_array()) FailType("an array");
    std::vector<DataNode> elements;
    elements.reserve(_value->size());
    // Children point into the shared document and share its ownership, so no JSON is copied and an
    // element may outlive this node.
    for (std::size_t i = 0; i < _value->size(); ++i)
        elements.push_back(Child((*_value)[i], _path + "[" + std::to_string(i) + "]"));
    return elements;
}

std::size_t DataNode::Size() const {
    if (!_value->is_array()) FailType("an array");
    return _value->size();
}

std::int32_t DataNode::Int() const {
    if (_value->is_number_integer()) {
        if (_value->is_number_unsigned()) {
            // The parser stores non-negative whole numbers as unsigned. Reading them as such keeps
            // values above the signed 64-bit range from turning negative and passing the check.
            const auto v = _value->get<std::uint64_t>();
            if (v <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::int32_t(v);
        } else {
            const auto v = _value->get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return std::int32_t(v);
        }
        // A whole number such as 3000000000 ends here, so the message speaks of its size and not
        // of its type.
        Fail(Describe(*_value) + " does not fit in a 32-bit integer");
    }
    if (_value->is_number_float()) {
        // 20.0 is a whole number and reads as 20; 2.5 is not an integer.
        const double v = _value->get<double>();
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined.
        if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            return std::int32_t(v);
    }
    FailType("an integer");
}

float DataNode::Float() const {
    if (!_value->is_number()) FailType("a number");
    const double v = _value->get<double>();
    // The check is on the narrowed value: 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(float(v))) Fail(Describe(*_value) + " is out of range for a float");
    return float(v);
}

bool DataNode::Bool() const {
    if (!_value->is_boolean()) FailType("true or false");
    return _value->get<bool>();
}

std::string DataNode::String() const {
    if (!_value->is_string()) FailType("a string");
    return _value->get<std::string>();
}

// The fallback covers a missing or null member only; a present value of the wrong type still
// throws. The three reads below follow the same rule.
std::int32_t DataNode::Int(std::string_view key, std::int32_t fallback) const {
    auto member = Find(key);
    return member ? member->Int() : fallback;
}

float DataNode::Float(std::string_view key, float fallback) const {
    auto member = Find(key);
    return member ? member->Float() : fallback;
}

bool DataNode::Bool(std::string_view key, bool fallback) const {
    auto member = Find(key);
    return member ? member->Bool() : fallback;
}

std::string DataNode::String(std::string_view key, std::string_view fallback) const {
    auto member = Find(key);
    return member ? member->String() : std::string(fallback);
}

void DataLoader::SetDirectory(std::filesystem::path directory) { DirectorySlot() = std::move(directory); }

const std::filesystem::path& DataLoader::Directory() { return DirectorySlot(); }

// Joining paths this way means an absolute file name replaces the data folder instead of being
// appended to it.
DataNode DataLoader::Load(std::string_view fileName) { return LoadFile(Directory() / std::filesystem::path(fileName)); }

DataNode DataLoader::LoadFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    // Some platforms let a folder be opened as a stream, so it is ruled out first. The error-code
    // overload does not throw, and a missing path goes on to the open below.
    if (std::filesystem::is_directory(path, ec))
        throw DataError(DataErrorMessage(name, "", "is a folder, not a data file"));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const bool exists = std::filesystem::exists(path, ec);
        throw DataError(DataErrorMessage(name, "", exists ? "cannot be read" : "missing (no such file)"));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this check with empty text, which Parse then reports as not JSON.
    if (in.bad()) throw DataError(DataErrorMessage(name, "", "cannot be read"));
    return Parse(text.str(), name);
}

DataNode DataLoader::Parse(std::string_view text, std::string fileName) {
    auto doc = std::make_shared<DataNode::Document>();
    doc->file = std::move(fileName);
    // Every reader walks the tree recursively; a bound on the depth keeps a hostile file
    // from exhausting the stack anywhere.
    if (std::string where = TooDeep(text); !where.empty())
        throw DataError(DataErrorMessage(doc->file, "", "nested deeper than " + std::to_string(kMaxDataDepth) +
                                                            " arrays and objects at " + where));
    try {
        doc->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string detail = e.what();
        // Erases the tag only when the message starts with it and its end is found; other wording
        // is kept whole.
        if (auto end = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            detail.erase(0, end + 2);
        throw DataError(DataErrorMessage(doc->file, "", "not JSON: " + detail));
    }
    // Taken before doc is moved from. Moving the shared pointer leaves the document where it is,
    // so the address stays valid inside the node.
    const nlohmann::json* root = &doc->root;
    DataNode node(std::move(doc), root, "");
    // Valid JSON can also be a bare array or number; rejecting those here lets readers look up
    // members on the root straight away.
    if (!node.IsObject()) node.Fail("expected an object at the top of the file, found " + Describe(node.Json()));
    return node;
}

}  // namespace Korvane
