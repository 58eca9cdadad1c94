#include "game/core/audio/AudioDatabase.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Korvane {
namespace {

using nlohmann::json;

// "line:column" of a byte offset into the text (both 1-based).
std::string Place(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

struct RowError {
    std::string where;
    std::string what;
};

template <class E>
E ReadMember(const json& row, const char* key, const std::string& where, std::string_view kind) {
    const json& v = row.at(key);
    if (!v.is_string()) throw RowError{where + "." + key, "expected a string"};
    E out{};
    const std::string name = v.get<std::string>();
    if (!TryParse<E>(name, out)) throw RowError{where + "." + key, fmt::format("unknown {} '{}'", kind, name)};
    return out;
}

AudioData ReadRow(const json& row, const std::string& where) {
    if (!row.is_object()) throw RowError{where, "expected an object"};
    for (const char* key : {"AudioName", "AudioType", "Clip", "Loop"})
        if (!row.contains(key)) throw RowError{where, fmt::format("missing \"{}\"", key)};
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() != "AudioName" && it.key() != "AudioType" && it.key() != "Clip" && it.key() != "Loop")
            throw RowError{where, fmt::format("unknown field \"{}\"", it.key())};

    AudioData data;
    data.AudioName = ReadMember<AudioName>(row, "AudioName", where, "sound");
    data.AudioType = ReadMember<AudioType>(row, "AudioType", where, "audio type");
    const json& clip = row.at("Clip");
    if (!clip.is_string()) throw RowError{where + ".Clip", "expected a string"};
    data.AudioClip = eng::AudioClips::Find(clip.get<std::string>());
    if (!data.AudioClip) throw RowError{where + ".Clip", fmt::format("no clip named '{}'", clip.get<std::string>())};
    const json& loop = row.at("Loop");
    if (!loop.is_boolean()) throw RowError{where + ".Loop", "expected true or false"};
    data.Loop = loop.get<bool>();
    return data;
}

}  // namespace

const AudioData* AudioDatabase::GetAudioData(Korvane::AudioName audioName) const {
    for (const AudioData& d : AudioDatas)
        if (d.AudioName == audioName) return &d;
    return nullptr;
}

std::optional<AudioDatabase> AudioDatabase::Parse(std::string_view text, std::string_view source, std::string& error) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The library's message carries its own position prefix; keep only the reason.
        std::string what = e.what();
        if (auto at = what.find("parse error"); at != std::string::npos)
            if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        error = fmt::format("{}:{}: {}", source, Place(text, byte), what);
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("AudioDatas") || !doc.at("AudioDatas").is_array()) {
        error = fmt::format("{}: expected an object with an array \"AudioDatas\"", source);
        return std::nullopt;
    }
    AudioDatabase db;
    const json& rows = doc.at("AudioDatas");
    for (size_t i = 0; i < rows.size(); ++i) {
        try {
            db.AudioDatas.push_back(ReadRow(rows[i], fmt::format("AudioDatas[{}]", i)));
        } catch (const RowError& e) {
            error = fmt::format("{}: {}: {}", source, e.where, e.what);
            return std::nullopt;
        }
    }
    return db;
}

std::optional<AudioDatabase> AudioDatabase::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

}  // namespace Korvane
