#pragma once
// Where the game keeps what it saves: `--data-dir` when given, else
// $XDG_DATA_HOME/korvane, else ~/.local/share/korvane.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
public:
    static constexpr const char* kPrefsFileName = "prefs.db";

    // The folder for these inputs, without touching the disk. An XDG_DATA_HOME that is
    // empty or not absolute is ignored, as the XDG convention says. Empty when there is
    // neither a data dir nor a home folder.
    static std::filesystem::path Locate(std::string_view dataDir, const char* xdgDataHome, const char* home);

    // Locate with this process's environment (and the password database when HOME is
    // unset), then create the folder. Empty with a one-line reason on failure.
    static std::filesystem::path Resolve(std::string_view dataDir, std::string& error);

    // Creates the folder and its parents if missing; false with a reason when that
    // fails or the path is not a folder.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);

    // The folder in use, set once at start-up; services put their files there.
    static void SetCurrent(const std::filesystem::path& folder);
    static std::filesystem::path Current();
};

}  // namespace eng
