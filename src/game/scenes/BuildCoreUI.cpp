#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/audio/AudioDatabase.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/audio/SynthesizedClips.h"
#include "game/core/ui/GameAssets.h"
#include "game/core/ui/UIManager.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

// The sound of the game scene and the root of its interface: the clips (synthesised once
// per process), the sound table (a broken data/audio.json fails the scene load with its
// one-line message), the sound manager, the canvas under which every screen hangs, and
// the templates of the pop-up box and the item cell.
void BuildCoreUI(GamePlaySceneBuild& build) {
    bool clipsMissing = false;
    for (const char* name : GameClipNames()) clipsMissing = clipsMissing || !eng::AudioClips::Find(name);
    if (clipsMissing) RegisterGameClips(eng::AudioClips::Device().NeedsSamples());
    std::shared_ptr<const AudioDatabase> table = AudioDatabase::Load();
    auto* audio = eng::GameObject::Create("AudioManager", build.Managers)->AddComponent<AudioManager>();
    audio->SetAudioDatabase(std::move(table));

    if (!build.Screens) build.Screens = eng::GameObject::Create("Screens");
    build.Screens->AddComponent<eng::Canvas>();
    if (build.Managers) build.UIManager = build.Managers->GetComponentInChildren<UI::UIManager>(true);

    GameAssets::RegisterTemplates();
}

}  // namespace Korvane
