// Why the last scene load failed, for the program's one-line start failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/core/Scene.h"
#include "engine/time/Engine.h"

namespace eng {
namespace {

TEST(SceneLoadErrorTest, NamesTheFailedSceneUntilTheNextLoadStarts) {
    Engine engine;
    // The reporter is global, so this silent one is replaced again at the end of the test.
    SetErrorReporter([](const std::string&) {});
    // The first stage succeeds and the second throws, so the load fails halfway; the message gets
    // the scene's name in front.
    SceneManager::Register("Broken", [](SceneDefinition& scene) {
        scene.Stage([] { GameObject::Create("Half"); });
        scene.Stage([] { throw std::runtime_error("items.json: line 3: expected a number"); });
    });
    SceneManager::Register("Fine", [](SceneDefinition& scene) { scene.Stage([] { GameObject::Create("Whole"); }); });

    EXPECT_TRUE(SceneManager::LastLoadError().empty());
    auto op = SceneManager::LoadSceneAsync("Broken");
    engine.StepFrames(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::LastLoadError(), "scene 'Broken': items.json: line 3: expected a number");

    auto fine = SceneManager::LoadSceneAsync("Fine");
    // The old error is gone as soon as the next load is requested, before a frame has run.
    EXPECT_TRUE(SceneManager::LastLoadError().empty());
    engine.StepFrames(2);
    EXPECT_TRUE(fine->isDone);
    EXPECT_TRUE(SceneManager::LastLoadError().empty());

    SceneManager::LoadSceneAsync("Missing");
    // An unregistered name fails inside the call itself, so no frame is stepped before the check.
    EXPECT_EQ(SceneManager::LastLoadError(), "no scene named 'Missing'");
    SetErrorReporter({});
}

}  // namespace
}  // namespace eng
