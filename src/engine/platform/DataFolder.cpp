/*
 * Picks the save folder, makes sure it exists and remembers it for the process. Locate decides
 * from its arguments alone; Resolve feeds it the environment and passes the result to Ensure,
 * which creates missing folders. Resolve does not store its result: a caller must hand it to
 * SetCurrent, and until then Current returns an empty path.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

struct CurrentFolder {
    std::mutex mutex;
    fs::path folder;
};

// Never destroyed, so static destructors that run at exit can still ask for the folder.
CurrentFolder& CurrentState() {
    static CurrentFolder* current = new CurrentFolder();
    return *current;
}

std::string HomeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    // pw_dir points into `buffer`, so it is copied into the returned string before the buffer
    // goes.
    return found->pw_dir;
}

}  // namespace

fs::path DataFolder::Locate(std::string_view dataDir, const char* xdgDataHome, const char* home) {
    if (!dataDir.empty()) return fs::path(dataDir);
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "korvane";
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "korvane";
    return {};
}

fs::path DataFolder::Resolve(std::string_view dataDir, std::string& error) {
    const char* home = std::getenv("HOME");
    // Declared out here because `home` may point into it until Locate has run.
    std::string fallbackHome;
    // An empty HOME is handled like a missing one.
    if (home == nullptr || home[0] == '\0') {
        fallbackHome = HomeFromPasswordDatabase();
        home = fallbackHome.c_str();
    }
    fs::path folder = Locate(dataDir, std::getenv("XDG_DATA_HOME"), home);
    if (folder.empty()) {
        error = "cannot find a home folder for the save data; pass --data-dir DIR";
        return {};
    }
    if (!Ensure(folder, error)) return {};
    return folder;
}

bool DataFolder::Ensure(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (fs::exists(folder, ec)) {
        error = "the data folder '" + folder.string() + "' is a file, not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "cannot create the data folder '" + folder.string() + "': " + (ec ? ec.message() : "unknown error");
        return false;
    }
    return true;
}

void DataFolder::SetCurrent(const fs::path& folder) {
    CurrentFolder& c = CurrentState();
    std::lock_guard lock(c.mutex);
    c.folder = folder;
}

fs::path DataFolder::Current() {
    CurrentFolder& c = CurrentState();
    std::lock_guard lock(c.mutex);
    return c.folder;
}

}  // namespace eng
