/*
 * Holds process-wide application state in atomics, so quit, headless and frame rate can be read
 * and set from several threads without a lock. OpenURL takes a link through a fixed order: the
 * check in IsOpenableUrl, then an installed opener, then the headless log line, and last a search
 * of PATH and a detached launch. The opener has a mutex instead, since a std::function cannot be
 * copied while another thread replaces it.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0.0.0"
#endif

namespace eng {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kMaxFrameRate = 1000;
constexpr size_t kMaxUrlLength = 4096;

std::atomic<bool> g_quit{false};
std::atomic<int> g_targetFrameRate{kDefaultFrameRate};
std::atomic<bool> g_headless{true};

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}
Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

// A link as it may appear in a log line: printable, and not endless.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 200) out += "...";
    return out;
}

// Folds only the letters A to Z of `text`, whatever the locale; `prefix` must already be in lower
// case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // An empty PATH entry, which shells take as the current folder, is skipped.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

// Starts `program url` detached (double fork, so no zombie is left behind) and reports
// whether the exec itself worked. Only async-signal-safe calls after fork.
bool Launch(const std::string& program, const std::string& url, std::string& error) {
    // The pipe carries one errno back. Both ends close on exec, so a successful execv gives the
    // parent end of file, and a failure gives it an int.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Built before the fork, because a vector allocates and that is not async-signal-safe.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        error = std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            (void)!write(pipeFds[1], &err, sizeof err);
            // _exit skips the exit handlers and stdio buffers, which are copies of the parent's
            // and must not run or be flushed twice.
            _exit(127);
        }
        // The middle process ends at once, so the grandchild passes to init or a subreaper, which
        // will reap it.
        if (grandchild > 0) _exit(0);
        // A new session keeps signals from the game's terminal, such as Ctrl-C, away from the
        // started program.
        setsid();
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            close(devNull);
        }
        execv(argv[0], argv.data());
        int err = errno;
        (void)!write(pipeFds[1], &err, sizeof err);
        _exit(127);
    }
    // Without this close the parent would hold a write end itself, and the read below would never
    // see end of file.
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childErrno = 0;
    ssize_t got;
    do {
        got = read(pipeFds[0], &childErrno, sizeof childErrno);
    } while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (got == ssize_t(sizeof childErrno)) {
        error = std::strerror(childErrno);
        return false;
    }
    return true;
}

}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::IsQuitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = kDefaultFrameRate;
    g_targetFrameRate = framesPerSecond > kMaxFrameRate ? kMaxFrameRate : framesPerSecond;
}
int Application::TargetFrameRate() { return g_targetFrameRate; }

std::string_view Application::Version() { return KORVANE_VERSION; }

void Application::SetHeadless(bool headless) { g_headless = headless; }
bool Application::IsHeadless() { return g_headless; }

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(OpenerMutex());
    Opener() = std::move(opener);
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned they fail the second.
    for (char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    const std::string_view rest = url.substr(schemeLength);
    // For a rest of "h:80/p?q" the end is index 4 and the authority "h:80"; with no delimiter,
    // npos makes the authority the whole rest.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // A host must be there and must not start with a user part that hides it.
    return !authority.empty() && authority.find('@') == std::string_view::npos && authority[0] != ':';
}

void Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL: refused '" + Printable(url) + "': only http and https links open");
        return;
    }
    const std::string link(url);
    UrlOpener opener;
    {
        // Copied under the lock and called outside it: an opener that itself calls SetUrlOpener or
        // OpenURL would otherwise lock a non-recursive mutex twice.
        std::lock_guard lock(OpenerMutex());
        opener = Opener();
    }
    if (opener) {
        opener(link);
        return;
    }
    if (IsHeadless()) {
        Log::Info("OpenURL: " + link);
        return;
    }
    const std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Log::Warning("OpenURL: xdg-open was not found; open " + link + " by hand");
        return;
    }
    std::string error;
    if (!Launch(program, link, error)) Log::Warning("OpenURL: could not start xdg-open for " + link + ": " + error);
}

}  // namespace eng
