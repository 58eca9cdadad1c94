/*
 * Checks the process-wide application settings and the path a link takes when it is opened. A link
 * is first tested for being an acceptable web address; after that it goes to a hook if one is set,
 * to the log when headless, or to the xdg-open program found on PATH. The launch tests swap PATH
 * for a temporary folder, so they decide whether that program is missing, broken or working.
 * Settings and PATH outlast a single test, so the fixtures restore them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"

using eng::Application;
using eng::LogCapture;
using eng::LogLevel;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // These settings are static. The hook matters most: it may hold references to locals of a test
    // body that has already ended.
    void TearDown() override {
        Application::SetUrlOpener({});
        Application::SetHeadless(true);
        Application::ResetQuit();
        Application::SetTargetFrameRate(0);
    }
};

TEST_F(ApplicationTest, QuitIsRequestedUntilReset) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, TargetFrameRateDefaultsTo60AndStaysSensible) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // A negative rate falls back to the default of 60, while one that is too high is cut to 1000.
    Application::SetTargetFrameRate(-1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(100000);
    EXPECT_EQ(Application::TargetFrameRate(), 1000);
}

TEST_F(ApplicationTest, VersionIsTheBuildVersion) { EXPECT_EQ(Application::Version(), KORVANE_VERSION); }

TEST_F(ApplicationTest, OnlyWebLinksWithAHostOpen) {
    // The accepted rows show that the scheme may be in capitals and that a port, query or fragment
    // is allowed. The refused ones cover an empty host, other schemes, a missing scheme, spaces
    // and line breaks, a user part before '@', and a host with letters outside ASCII.
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://store.example/app?id=korvane", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x#y", true},
        {"https://example.org:8443/path", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://trusted.example@evil.example/", false},
        {"https://exämple.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url;
    // The address is well formed, so its length of 5020 characters is the only ground for refusing
    // it.
    EXPECT_FALSE(Application::IsOpenableUrl("https://example.org/" + std::string(5000, 'a')));
}

TEST_F(ApplicationTest, OpenerHookSeesOnlyAcceptedLinks) {
    std::vector<std::string> opened;
    // The hook takes the place of the launch, so the list holds exactly the links that passed the
    // check.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;

    Application::OpenURL("https://store.example/korvane");
    Application::OpenURL("file:///etc/passwd");

    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/korvane"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused 'file:///etc/passwd'"));
}

TEST_F(ApplicationTest, HeadlessOnlyLogsTheLink) {
    LogCapture log;
    // No hook is set here, so the link gets as far as the headless branch, which writes an Info
    // line and starts nothing.
    Application::OpenURL("https://store.example/korvane");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenURL: https://store.example/korvane"));
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 0u);
}

// The launch itself, with a stand-in xdg-open found on PATH.
class OpenUrlLaunchTest : public ApplicationTest {
protected:
    // PATH is reduced to the empty temporary folder, so an xdg-open installed on the machine
    // cannot be found. Headless has to be off, or the link would only be logged.
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // The value is copied before setenv runs, because the pointer from getenv may not stay
        // valid after the variable changes.
        _savedPath = path != nullptr ? path : "";
        setenv("PATH", _dir.Path().c_str(), 1);
        Application::SetHeadless(false);
    }
    // This override hides the one in the base class, so it must call it for the application
    // settings to be restored too.
    void TearDown() override {
        setenv("PATH", _savedPath.c_str(), 1);
        ApplicationTest::TearDown();
    }
    void MakeXdgOpen(const std::string& content) {
        const auto file = _dir / "xdg-open";
        std::ofstream(file) << content;
        // The file is already closed here. The execute permission lets it be taken for a program.
        chmod(file.c_str(), 0755);
    }
    testsupport::TempDir _dir;
    std::string _savedPath;
};

TEST_F(OpenUrlLaunchTest, MissingXdgOpenIsReportedNotFatal) {
    LogCapture log;
    Application::OpenURL("https://store.example/korvane");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open was not found"));
}

TEST_F(OpenUrlLaunchTest, AProgramThatCannotStartIsReported) {
    // The file is found and marked executable, but it is neither a binary nor a script with an
    // interpreter line, so the failure comes at the start and not at the search.
    MakeXdgOpen("this is not a program\n");
    LogCapture log;
    Application::OpenURL("https://store.example/korvane");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not start xdg-open for https://store.example/korvane"));
}

TEST_F(OpenUrlLaunchTest, AWorkingLaunchLogsNoWarning) {
    // The interpreter is given by its full path and exit is built into the shell, so the script
    // runs although PATH holds only the temporary folder.
    MakeXdgOpen("#!/bin/sh\nexit 0\n");
    LogCapture log;
    Application::OpenURL("https://store.example/korvane");
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

}  // namespace
