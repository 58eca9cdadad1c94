#pragma once
// The preference store: integers, floats and strings under string keys.
//
// Values live in memory; `Open` loads them from an SQLite file (WAL mode, one table
// `prefs(key, type, value)`), and `Commit` writes everything changed since the last
// commit in one transaction. The engine commits at the end of every frame and on quit,
// so a crash or a kill loses at most the frame in progress. A frame's commit never waits
// for another program's lock: it keeps its changes and the next frame tries again. A
// file that cannot be used never stops the game: a damaged or foreign one is moved aside
// (unchanged) and a fresh store starts, a locked or unwritable one is left alone and the
// session plays on in memory; either way one warning line names the file. Only a store
// of a newer version of the game is refused (Newer): it is left as it is, and the game
// must not start on it.
//
// Typed like a classic player-prefs store: reading a key as another type than it was
// written with gives the default. Booleans are stored as 1 and 0 and read as true only
// when the stored integer is exactly 1.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class PrefsOpenResult : uint8_t {
    Loaded,       // an existing store was read
    Created,      // there was none; a new file was made
    Recovered,    // the file was damaged: moved aside, a new one was made
    Unavailable,  // the file could not be used; this session keeps its values in memory only
    Newer,        // a newer version of the game wrote it: left untouched, nothing loaded (see Refusal)
};

class PrefsStore {
public:
    PrefsStore();  // an empty store in memory
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Closes what was open (committing it), then loads the file, creating it when
    // missing. The folder must exist.
    PrefsOpenResult Open(const std::filesystem::path& path);
    // Closes what was open (committing it) and starts empty, with no file.
    void OpenInMemory();
    // Writes what changed since the last commit in one transaction. Nothing happens
    // when nothing changed. False when the write failed: the changes stay pending and
    // the next commit tries again.
    bool Commit();
    // Commits and closes the file; the values stay readable, later changes stay in memory.
    void Close();

    bool IsPersistent() const;
    const std::filesystem::path& Path() const;
    bool HasPendingChanges() const;
    // Why Open answered Newer, e.g. "it was written by a newer version of the game
    // (store version 2, this version reads up to 1)"; empty otherwise.
    const std::string& Refusal() const;
    // How long Open and the last commit of Close wait for another program's lock
    // (default 200 ms); the commits of the frames never wait. Takes effect at the next Open.
    void SetLockWaitMilliseconds(int milliseconds);

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// The game's store: a static facade over one PrefsStore (in memory until opened).
class Prefs {
public:
    static PrefsOpenResult Open(const std::filesystem::path& path);
    static void OpenInMemory();
    static bool Commit();
    static void Close();
    static PrefsStore& Store();

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetBool(std::string_view key, bool value) { Store().SetBool(key, value); }
    static bool GetBool(std::string_view key) { return Store().GetBool(key); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace eng
