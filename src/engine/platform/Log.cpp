/*
 * Passes each message to the log file or stdout, to stderr and to the registered sinks, in that
 * order and as far as each is in use. The three level functions go through Write, which builds one
 * LogEntry under the state's mutex. That mutex is recursive and stays held while sinks run, so a
 * sink may call Log again on the same thread while other threads wait. LogCapture is such a sink:
 * it collects entries for a scope and silences the stderr echo meanwhile.
 */
#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct SinkSlot {
    int id;
    LogSink sink;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<SinkSlot> sinks;
    int nextSinkId = 1;
    std::function<int64_t()> frameSource;
    std::FILE* file = nullptr;
    std::string filePath;
    std::string fileError;  // why the log file stopped taking lines; empty while it works
    bool fileIsStdout = false;
    // A count, not a flag, so overlapping captures keep stderr quiet until the last one ends.
    int captures = 0;
};

// Never destroyed: code that runs during shutdown (static destructors) may still use it.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// False with errno set when the line did not reach the file.
bool WriteLine(std::FILE* to, const LogEntry& entry) {
    std::string line = Log::FormatLine(entry);
    line += '\n';
    // Cleared so that Write does not report an errno left by an earlier call.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), to) == line.size();
    // The flush comes first in the test so that it runs even after a short write; flushing each
    // line keeps it from being lost in the buffer if the process dies.
    return std::fflush(to) == 0 && written;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Info is not echoed; with stdout as the log, or a capture running, warnings and errors stay
    // off stderr too.
    const bool echo = level != LogLevel::Info && !s.fileIsStdout && s.captures == 0;
    if (s.sinks.empty() && s.file == nullptr && !echo) return;

    LogEntry entry{level, std::string(message), s.frameSource ? s.frameSource() : 0};
    // Once fileError is set the file gets no more lines, while stderr and the sinks still do,
    // until CloseFile clears it.
    if (s.file != nullptr && s.fileError.empty() && !WriteLine(s.file, entry)) {
        // A full disk or a device that takes nothing (/dev/full): the log stops here, and
        // the program says so instead of losing it without a word.
        s.fileError = "cannot write the log file '" + s.filePath + "' (" +
                      (errno != 0 ? std::strerror(errno) : "write failed") + ")";
    }
    if (echo) WriteLine(stderr, entry);
    // A sink may add or remove sinks; walk by index over a stable copy of the ids.
    std::vector<int> ids;
    ids.reserve(s.sinks.size());
    for (const SinkSlot& slot : s.sinks) ids.push_back(slot.id);
    // A sink removed by an earlier one is no longer found and is skipped; one added during the
    // walk waits for the next message.
    for (int id : ids) {
        for (const SinkSlot& slot : s.sinks) {
            if (slot.id != id) continue;
            LogSink sink = slot.sink;  // the slot may go away while the sink runs
            sink(entry);
            // Needed for more than speed: the sink may have changed s.sinks, which can leave this
            // loop's iterator invalid.
            break;
        }
    }
}

int Log::AddSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextSinkId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::SetFrameSource(std::function<int64_t()> source) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.frameSource = std::move(source);
}

bool Log::OpenFile(const std::string& path, std::string& error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (path.empty()) {
        error = "the log file name is empty";
        return false;
    }
    if (path == "-") {
        CloseFile();
        s.file = stdout;
        s.filePath = "-";
        s.fileIsStdout = true;
        return true;
    }
    // The new file is opened before the old one is closed, so a failure leaves the current log
    // running.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        error = "cannot write the log file '" + path + "'";
        return false;
    }
    CloseFile();
    s.file = f;
    s.filePath = path;
    return true;
}

std::string Log::FileError() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fileError;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // stdout belongs to the process, so it is flushed below and not closed.
    if (s.file != nullptr && !s.fileIsStdout) std::fclose(s.file);
    if (s.fileIsStdout) std::fflush(stdout);
    s.file = nullptr;
    s.filePath.clear();
    s.fileError.clear();
    s.fileIsStdout = false;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Log::FormatLine(const LogEntry& entry) {
    std::string line = "[frame " + std::to_string(entry.frame) + "] ";
    line += LevelName(entry.level);
    line += ": ";
    // Line breaks become spaces so that an entry stays on one line.
    for (char c : entry.message) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

// Owned jointly by the capture and its sink, so a copy of the sink that is still held keeps the
// entries alive. It has its own mutex, taken after the log's when an entry arrives; the reading
// methods take only this one.
struct LogCapture::Shared {
    std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : _shared(std::make_shared<Shared>()) {
    std::shared_ptr<Shared> shared = _shared;
    LogState& s = State();
    // Held across both steps, so no other thread can log between the count and the sink and have a
    // warning neither echoed nor captured.
    std::lock_guard lock(s.mutex);
    ++s.captures;
    _sinkId = Log::AddSink([shared](const LogEntry& entry) {
        std::lock_guard entriesLock(shared->mutex);
        shared->entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    Log::RemoveSink(_sinkId);
    --s.captures;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    int n = 0;
    for (const LogEntry& e : _shared->entries)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(_shared->mutex);
    std::vector<std::string> out;
    for (const LogEntry& e : _shared->entries) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(_shared->mutex);
    std::vector<std::string> out;
    for (const LogEntry& e : _shared->entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_shared->mutex);
    // The copy is made under the lock, so the caller can walk it while other threads keep logging.
    return _shared->entries;
}

void LogCapture::Clear() {
    std::lock_guard lock(_shared->mutex);
    _shared->entries.clear();
}

}  // namespace eng
