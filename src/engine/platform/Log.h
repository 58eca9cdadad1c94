#pragma once
// The game's log: three levels, plain messages, any number of sinks.
//
// By default information is silent and warnings and errors go to stderr as one line
// each. `OpenFile` (the `--log FILE` flag, "-" for stdout) writes every entry as
// "[frame 12] info: System Reset". Tests collect entries with a `LogCapture`.
// Every call is thread-safe; sinks are called on the thread that logs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : uint8_t { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    int64_t frame = 0;
};

using LogSink = std::function<void(const LogEntry&)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks receive every entry, in the order they were added. The id is never 0.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);

    // Where the frame number in each entry comes from; the engine sets it to its frame
    // count. An empty function resets it to "always 0".
    static void SetFrameSource(std::function<int64_t()> source);

    // Writes every entry to a file ("-" = stdout), truncating it. False with a reason
    // when the file cannot be opened; the previous log file, if any, stays in use.
    static bool OpenFile(const std::string& path, std::string& error);
    static void CloseFile();
    // Why the log file stopped taking lines (a full disk, /dev/full), e.g. "cannot write
    // the log file 'run.log' (No space left on device)"; empty while every line reached
    // it. The file takes no further lines after a failure.
    static std::string FileError();

    // "[frame 12] info: System Reset": one line, line breaks in the message become spaces.
    static std::string FormatLine(const LogEntry& entry);
    static std::string_view LevelName(LogLevel level);
};

// Collects what is logged while it is alive (for tests). Warnings and errors are not
// echoed to stderr while any capture is alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when an entry of that level has a message containing the text.
    bool Contains(LogLevel level, std::string_view text) const;
    // How many entries of that level contain the text.
    int Count(LogLevel level, std::string_view text) const;
    // The messages of every entry, in order.
    std::vector<std::string> Messages() const;
    // The messages of the entries of one level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    std::vector<LogEntry> Entries() const;
    void Clear();

private:
    int _sinkId = 0;
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

}  // namespace eng
