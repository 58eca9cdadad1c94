// The update notice through a scripted backend: the published version against the game's
// own, compared as dotted numbers; only a freshly fetched configuration counts, and the
// fetch handler goes on once however often sign-in completes.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/RemoteConfigManager.h"
#include "game/services/online/VersionNumber.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

// Checks version comparison by itself and then the update notice that relies on it. In the notice
// tests an Authenticated event makes the manager request a fetch, the fake backend answers it with
// a made-up configuration, and one step later the notice is open or not. The game's own version is
// fixed at 1.0.0, and the expected results are measured against it.
TEST(VersionNumberTest, ComparesDottedNumbersPartByPart) {
    struct Case {
        const char *a, *b;
        std::optional<int> order;
    };
    // Parts are compared as numbers: 10 beats 9, leading zeros do not count, a missing part equals
    // zero, and spaces around the text are ignored. One part has more digits than a signed 64-bit
    // integer can hold and must still compare as larger. Text with an empty part, a sign or a
    // letter has no order at all, which is different from being equal.
    const Case cases[] = {
        {"1.10", "1.9", 1},     {"1.0", "1.0.0", 0},  {"1.0.3", "1.0.3", 0}, {"1.0.3", "1.1", -1},
        {" 2 ", "1.99.99", 1},  {"01.2", "1.2", 0},   {"1.100000000000000000000", "1.99", 1},
        {"", "1", std::nullopt}, {"1..2", "1", std::nullopt}, {"-1", "1", std::nullopt},
        {"1.a", "1", std::nullopt}, {"1.2.", "1", std::nullopt}, {"1e3", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionNumber::Compare(c.a, c.b), c.order);
    }
}

class RemoteConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Install();
        notice = game.Find<RemoteConfigManager>(true);
        ASSERT_NE(notice, nullptr) << "the game scene holds the notice";
        // The case table below depends on this version; another one would change which published
        // versions are higher.
        ASSERT_EQ(eng::Application::Version(), "1.0.0");
    }
    // The origin defaults to Remote, the one origin that can open the notice.
    static RemoteConfigResponse Published(std::string version, ConfigOrigin origin = ConfigOrigin::Remote) {
        RemoteConfigResponse r;
        r.RequestOrigin = origin;
        r.Values["GameVersion"] = std::move(version);
        return r;
    }
    bool Showing() const { return notice->Root()->ActiveSelf(); }

    Testing::FakeOnlineBackend backend;
    Testing::GameHarness game;
    RemoteConfigManager* notice = nullptr;
};

TEST_F(RemoteConfigManagerTest, AHigherPublishedVersionOpensTheNotice) {
    struct Case {
        const char* name;
        RemoteConfigResponse response;
        bool opens;
    };
    // A fresh answer without the GameVersion key, to show that a missing version opens nothing.
    RemoteConfigResponse none;
    none.RequestOrigin = ConfigOrigin::Remote;
    // "1.10" is higher because 10 is greater than 0 in the second part. Both 9.0 rows would open
    // the notice if the origin did not matter.
    const Case cases[] = {
        {"higher", Published("1.0.1"), true},
        {"two-digit part", Published("1.10"), true},
        {"equal", Published("1.0"), false},
        {"lower", Published("0.9.9"), false},
        {"cached", Published("9.0", ConfigOrigin::Cached), false},
        {"default", Published("9.0", ConfigOrigin::Default), false},
        {"no key", none, false},
        {"not a version", Published("soon"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Log().Clear();
        // Closes what an earlier case opened and gives it twenty frames to go; otherwise a notice
        // still showing would pass for a new one.
        notice->Close();
        game.StepFrames(20);
        ASSERT_FALSE(Showing());
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
        backend.CompleteFetch(c.response);
        game.Step();
        EXPECT_EQ(Showing(), c.opens);
        // Exactly one entry, although each pass signs in again: a handler added per sign-in would
        // log more.
        EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "Update is available."), c.opens ? 1 : 0);
    }
    // The log is cleared at the start of each pass, so this works only while "not a version" stays
    // the last case.
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "not a version number: soon"));
}

TEST_F(RemoteConfigManagerTest, TheHandlerGoesOnOnceAndOnlyAuthenticatedFetches) {
    for (AuthenticationStatus s : {AuthenticationStatus::Initialized, AuthenticationStatus::LeaderboardValueChanged})
        EventManager::OnAuthenticationActionEvent(s);
    EXPECT_EQ(backend.FetchRequests, 0);
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    // Each sign-in fetches again, but both share one completion handler.
    EXPECT_EQ(backend.FetchRequests, 2);
    EXPECT_EQ(backend.ConfigFetchCompleted.Count(), 1);
    backend.CompleteFetch(Published("2.0"));
    game.Step();
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "Update is available."), 1);

    std::vector<std::string> opened;
    eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    notice->OpenStore();
    // Takes the opener off before the local list it writes to goes out of scope.
    eng::Application::SetUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{notice->StoreListingUrl});
    EXPECT_FALSE(notice->StoreListingUrl.empty());
}

}  // namespace
}  // namespace Korvane
