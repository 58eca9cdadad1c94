// The pop-up box: its button layouts, the self-closing box, one answer per box, the reward
// list's cells, and the item cell on its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/audio/AudioClip.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/data/GameData.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/ui/GameAssets.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/PanelPopUP.h"

using namespace Korvane;

namespace {

// A panel fades for a quarter of a second, which is 15 frames at 60 a second.
constexpr int kFadeFrames = 15;

struct PanelPopUPTest : ::testing::Test {
    void SetUp() override {
        data = std::make_unique<GameData>();
        data->ItemDatabase = std::make_unique<ItemDatabase>();
        // Only these three items get a row. A reward of another kind, such as MysteryEgg, is
        // therefore missing from the table, which the reward list test relies on.
        for (ItemName name : {ItemName::Gold, ItemName::Energy, ItemName::Pearl}) {
            auto row = std::make_unique<ItemData>();
            row->ItemName = name;
            row->ItemSprite = "icon_" + std::string(ToString(name));
            row->ItemBorder = "border_" + std::string(ToString(name));
            data->ItemDatabase->ItemDatas.push_back(std::move(row));
        }
        GameData::SetCurrent(data.get());
    }
    void TearDown() override {
        // The global pointer is cleared before the fixture's data is destroyed, so nothing can
        // reach freed data through it.
        GameData::SetCurrent(nullptr);
        eng::Time::SetTimeScale(1.f);
    }

    static bool Shown(eng::Button* b) { return b->gameObject()->ActiveSelf(); }
    static eng::Vec2 At(eng::Button* b) { return b->GetComponent<eng::RectTransform>()->AnchoredPosition(); }

    eng::Engine engine;
    std::unique_ptr<GameData> data;
};

TEST_F(PanelPopUPTest, ButtonLayoutsFollowTheCaptionsGiven) {
    using Caption = std::optional<std::string>;
    // A caption that is absent hides its button, while an empty one keeps it. This is why the
    // captions are optional strings and the table has a case for each.
    struct Case {
        const char* name;
        Caption red, green;
        bool redShown, greenShown;
        eng::Vec2 redAt, greenAt;
    };
    const Case cases[] = {
        {"both", "No", "Yes", true, true, PanelPopUP::kLeftButton, PanelPopUP::kRightButton},
        {"green only", std::nullopt, "Ok", false, true, {}, PanelPopUP::kCentreButton},
        {"red only", "Close", std::nullopt, true, false, PanelPopUP::kCentreButton, {}},
        {"empty captions keep their buttons", "", "", true, true, PanelPopUP::kLeftButton, PanelPopUP::kRightButton},
        {"none", std::nullopt, std::nullopt, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        PanelPopUP* box = PanelPopUP::Create("Title", "Message", nullptr, nullptr, c.red, c.green, false);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Shown(box->RedButton()), c.redShown) << c.name;
        EXPECT_EQ(Shown(box->GreenButton()), c.greenShown) << c.name;
        // A hidden button's position is left unchecked: the {} in the table is a filler and not an
        // expected place.
        if (c.redShown) {
            EXPECT_EQ(At(box->RedButton()), c.redAt) << c.name;
        }
        if (c.greenShown) {
            EXPECT_EQ(At(box->GreenButton()), c.greenAt) << c.name;
        }
        // A hidden button must have a blank caption too, not text left over from its template.
        EXPECT_EQ(box->RedCaption()->Text(), c.red.value_or("")) << c.name;
        EXPECT_EQ(box->GreenCaption()->Text(), c.green.value_or("")) << c.name;
        EXPECT_EQ(box->TitleLabel()->Text(), "Title");
        EXPECT_EQ(box->MessageLabel()->Text(), "Message");
        EXPECT_TRUE(box->Root()->ActiveSelf()) << "the box opens at once";
        // Each case starts with no other box up. The frame lets the destruction take effect before
        // the next one is made.
        eng::Destroy(box->gameObject());
        engine.Step();
    }
}

TEST_F(PanelPopUPTest, ABoxWithoutButtonsClosesItselfAfterASecondOfGameTime) {
    PanelPopUP* box = PanelPopUP::Create("Saved", "Done", nullptr, nullptr, std::nullopt, std::nullopt, true);
    EXPECT_TRUE(box->Animations()->ActiveSelf());
    eng::Time::SetTimeScale(0.f);
    // Three real seconds at a standstill: the fade-in completes because it runs in real time, but
    // the second before closing does not begin to count down.
    engine.StepFrames(180);
    EXPECT_TRUE(box->IsOpen) << "it waits while the game time stands";
    eng::Time::SetTimeScale(1.f);
    // One frame short of the second. The two steps after it pass the mark with a frame to spare.
    engine.StepFrames(59);
    EXPECT_FALSE(box->IsClose);
    engine.StepFrames(2);
    EXPECT_TRUE(box->IsClose);
    // The fade-out takes 15 frames, and one more is allowed for the box to be destroyed.
    engine.StepFrames(kFadeFrames + 1);
    EXPECT_TRUE(PanelPopUP::All().empty());
}

TEST_F(PanelPopUPTest, EachBoxAnswersOneTap) {
    int red = 0, green = 0;
    // Starts as true, so the check below fails unless the action has run and found the box not yet
    // closing.
    bool closingWhenActed = true;
    PanelPopUP* box = PanelPopUP::Create("Q", "?", [&] { ++red; }, [&] {
        ++green;
        // This is the box being tapped, as it is the only one up.
        closingWhenActed = PanelPopUP::All()[0]->IsClose;
    }, "No", "Yes", false);
    engine.StepFrames(kFadeFrames);
    box->GreenButton()->Click();
    EXPECT_EQ(green, 1);
    EXPECT_FALSE(closingWhenActed) << "the action runs before the close starts";
    EXPECT_TRUE(box->IsClose);
    engine.StepFrames(5);
    // Five of the fifteen frames of the fade-out have passed, so the box still exists and its
    // buttons can be reached, but its one answer has been given.
    box->GreenButton()->Click();  // taps during the fade-out
    box->RedButton()->Click();
    EXPECT_EQ(green, 1);
    EXPECT_EQ(red, 0);
    engine.StepFrames(kFadeFrames);
    EXPECT_TRUE(PanelPopUP::All().empty());
}

TEST_F(PanelPopUPTest, AButtonThatMakesAnotherBoxHandsOver) {
    // The second box is made inside the first one's action, before the first starts to close. For
    // a while both are up, and closing the first must leave the second alone.
    PanelPopUP* first = PanelPopUP::Create("First", "", nullptr, [] {
        PanelPopUP::Create("Second", "", nullptr, nullptr, std::nullopt, "Ok", false);
    }, std::nullopt, "Next", false);
    engine.StepFrames(kFadeFrames);
    first->GreenButton()->Click();
    // Long enough for both: the first fades out and is destroyed while the second finishes fading
    // in.
    engine.StepFrames(kFadeFrames + 1);
    auto boxes = PanelPopUP::All();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->TitleLabel()->Text(), "Second");
    EXPECT_TRUE(boxes[0]->IsOpen);
}

TEST_F(PanelPopUPTest, ARewardListShowsOneCellPerItemAndAClaimButton) {
    eng::LogCapture log;
    const std::vector<ItemWithAmount> rewards = {
        {ItemName::Gold, 1500}, {ItemName::Energy, 20}, {ItemName::MysteryEgg, 3}, {ItemName::Pearl, 1234567}};
    PanelPopUP* box = PanelPopUP::Create("Rewards", rewards);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleLabel()->Text(), "Rewards");
    EXPECT_FALSE(Shown(box->RedButton()));
    EXPECT_TRUE(Shown(box->GreenButton()));
    EXPECT_EQ(At(box->GreenButton()), PanelPopUP::kCentreButton);
    EXPECT_EQ(box->GreenCaption()->Text(), "Claim");
    EXPECT_TRUE(box->Animations()->ActiveSelf());

    // The cells stand in the order of the rewards, which lets the loop below compare them by
    // index.
    const auto& cells = box->SpawnContent()->Children();
    ASSERT_EQ(cells.size(), 4u) << "a reward missing from the item table still gets its cell";
    struct Expect {
        const char* name;
        const char* count;
        const char* sprite;
    };
    // The third reward has no row in the table, so its cell stays blank, count included, and the
    // ones after it are not shifted.
    const Expect expected[] = {{"Gold", "1,500", "icon_Gold"}, {"Energy", "20", "icon_Energy"}, {"", "", ""},
                               {"Pearl", "1,234,567", "icon_Pearl"}};
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* cell = cells[i]->GetComponent<ItemFrameController>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->NameLabel()->Text(), expected[i].name) << i;
        EXPECT_EQ(cell->CountLabel()->Text(), expected[i].count) << i;
        EXPECT_EQ(cell->SpriteImage()->Sprite(), expected[i].sprite) << i;
    }
    // One error for the one missing row: the other rewards must not report anything.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Item Data is null"), 1);

    // No action was given for this box, and the button still closes it.
    box->GreenButton()->Click();
    EXPECT_TRUE(box->IsClose);
    engine.StepFrames(kFadeFrames + 1);
    EXPECT_TRUE(PanelPopUP::All().empty());
}

TEST_F(PanelPopUPTest, AnEmptyRewardListStillOpensWithClaim) {
    PanelPopUP* box = PanelPopUP::Create("Nothing", std::vector<ItemWithAmount>{});
    ASSERT_NE(box, nullptr);
    // With no rewards there are no cells, but the player still needs the button to get out of the
    // box.
    EXPECT_TRUE(box->SpawnContent()->Children().empty());
    EXPECT_EQ(box->GreenCaption()->Text(), "Claim");
    engine.StepFrames(kFadeFrames);
    EXPECT_TRUE(box->IsOpen);
}

TEST_F(PanelPopUPTest, EveryBoxPlaysItsAppearSound) {
    eng::AudioClipData clip;
    clip.name = "appear";
    // The length matters: the first box's sound must still be playing when the sources are counted
    // a frame later.
    clip.samples.assign(88200, 0);  // one second
    auto table = std::make_shared<AudioDatabase>();
    table->AudioDatas.push_back({AudioName::SFX_UI_Appear_3, AudioType::SFX, eng::AudioClips::Register(clip), false});
    auto* audio = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->SetAudioDatabase(table);
    PanelPopUP::Create("T", "M", nullptr, nullptr, "a", "b", false);
    engine.Step();
    // The message box and the reward box are made by different overloads of Create, so both are
    // tried here.
    PanelPopUP::Create("Rewards", std::vector<ItemWithAmount>{});
    int appearing = 0;
    for (auto* source : audio->AudioSources())
        if (source->IsPlaying() && source->Clip()->Name() == "appear") ++appearing;
    EXPECT_EQ(appearing, 2);
    // The clips are registered globally, so they are removed for the tests that follow.
    eng::AudioClips::Clear();
}

TEST_F(PanelPopUPTest, CreateGivesNoneWhenTheTemplateCannotBeMade) {
    // Makes sure the template is registered, because the result of Find is dereferenced on the
    // next line.
    GameAssets::RegisterTemplates();
    // A copy and not a pointer, since the registration below replaces what is stored under this
    // name.
    const eng::Template original = *eng::Templates::Find(GameAssets::kMessagePopUpName);
    eng::Templates::Register({GameAssets::kMessagePopUpName, [](eng::GameObject*) -> eng::GameObject* { return nullptr; }});
    // A template that builds nothing must end in a null result from both forms of Create, not in a
    // crash.
    EXPECT_EQ(PanelPopUP::Create("T", "M", nullptr, nullptr, "a", "b", false), nullptr);
    EXPECT_EQ(PanelPopUP::Create("T", std::vector<ItemWithAmount>{}), nullptr);
    // The templates are global, so the working one goes back. The checks above are EXPECTs, which
    // do not leave the test early, so this line is reached even when they fail.
    eng::Templates::Register(original);
}

TEST_F(PanelPopUPTest, AnItemCellShowsItsItemAndComesAlive) {
    GameAssets* assets = GameAssets::Instance();
    ASSERT_NE(assets, nullptr);
    eng::GameObject* object = eng::Instantiate(assets->ItemCellPrefab);
    // Switched off first, so that the check below proves Setup turns the cell on.
    object->SetActive(false);
    auto* cell = object->GetComponent<ItemFrameController>();
    cell->Setup(data->ItemDatabase->GetItemData(ItemName::Energy), 2500);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(cell->NameLabel()->Text(), "Energy");
    EXPECT_EQ(cell->CountLabel()->Text(), "2,500");
    EXPECT_EQ(cell->BorderImage()->Sprite(), "border_Energy");
    EXPECT_EQ(cell->SpriteImage()->Sprite(), "icon_Energy");
}

}  // namespace
