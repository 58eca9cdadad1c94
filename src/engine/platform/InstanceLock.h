#pragma once
// One game per data folder. Two games saving into one store would each write their own
// takings over the other's, so the second one must not start. The lock is an advisory
// lock (flock) on a file in the data folder: the system lets go of it when the holder
// ends in any way, kill -9 included, so the file a killed game leaves behind never
// blocks the next start.
#include <filesystem>
#include <string>

namespace eng {

class InstanceLock {
public:
    static constexpr const char* kFileName = "korvane.lock";

    enum class Result {
        Held,         // this process holds the lock now
        Taken,        // another process holds it
        Unavailable,  // the lock file cannot be made or locked (a read-only folder): `error` says why
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `file` without waiting (any held lock is let go first).
    Result Acquire(const std::filesystem::path& file, std::string& error);
    void Release();
    bool IsHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace eng
