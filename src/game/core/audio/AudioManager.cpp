/*
 * Turns game events and direct calls into sounds on a pool of sources. A request goes from
 * PlaySound into a ring queue, the PlayQueue coroutine takes it out, and DelayPlay looks up its
 * row and starts a source. The flag _isPlaying keeps this to one coroutine at a time. The sound
 * table has to be set before Start for sources to be made ahead, and before a request is taken for
 * it to be heard.
 */
#include "game/core/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Prefs.h"
#include "game/core/events/EventManager.h"

namespace Korvane {

namespace {
constexpr const char* kSfxVolumeKey = "SFX_Volume";
constexpr const char* kMusicVolumeKey = "Music_Volume";
}  // namespace

// No source has been made ahead yet, so AddSource creates these itself, as AudioSource_1 to
// AudioSource_10.
void AudioManager::Awake() {
    ClaimInstance(this);  // a second manager destroys its object; the pool is still made
    _isPlaying = false;
    for (int i = 0; i < kInitialSources; ++i) AddSource();
}

eng::AudioSource* AudioManager::AddSource() {
    // The next place's source made ahead, if there is one (the k-th made ahead is for
    // place kInitialSources + k), woken as a new one would be made now.
    eng::GameObject* ahead = nullptr;
    // The index moves on even when Get returns null. A new source then fills that place, and the
    // later ones made ahead still match theirs.
    if (_sourcesAheadTaken < _sourcesAhead.size()) ahead = _sourcesAhead[_sourcesAheadTaken++].Get();
    eng::AudioSource* source = nullptr;
    if (ahead) {
        ahead->SetActive(true);
        source = ahead->GetComponent<eng::AudioSource>();
    } else {
        const std::string name = std::string(kSourcePrefix) + std::to_string(_audioSources.size() + 1);
        source = eng::GameObject::Create(name, gameObject())->AddComponent<eng::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    _audioSources.push_back(source);
    return source;
}

// With two looping rows and a longest one-shot of 1.25 s this gives 2 + ceil(1.25 * 60) = 77. An
// empty table gives 0.
size_t AudioManager::MostPlayingAtOnce(const AudioDatabase& database) {
    size_t loops = 0;
    float longest = 0.f;
    for (const AudioData& row : database.AudioDatas) {
        if (row.Loop)
            ++loops;
        else if (row.AudioClip)
            longest = std::max(longest, row.AudioClip->Length());
    }
    return loops + size_t(std::ceil(longest * float(kFramesPerSecond)));
}

void AudioManager::Start() {
    // Sources for every sound that can overlap, made now (the scene is being built) rather
    // than in the middle of play; the pool takes them as it grows, as it would make them.
    if (!_audioDatabase) return;
    const size_t most = MostPlayingAtOnce(*_audioDatabase);
    _audioSources.reserve(most);
    _sourcesAhead.reserve(most);
    // With 10 sources in the pool and most at 77, places 11 to 77 are made here. If most is 10 or
    // less, none is.
    for (size_t place = _audioSources.size() + 1; place <= most; ++place) {
        const std::string name = std::string(kSourcePrefix) + std::to_string(place);
        // The callback holds name by reference, so it has to run before this iteration ends.
        const eng::Template source{name, [&name](eng::GameObject* parent) {
                                       eng::GameObject* object = eng::GameObject::Create(name, parent);
                                       object->AddComponent<eng::AudioSource>()->SetPlayOnAwake(false);
                                       return object;
                                   }};
        _sourcesAhead.emplace_back(eng::InstantiateDormant(source, gameObject()));
    }
    gameObject()->ReserveChildren(most);
}

// Handlers added here need a matching Remove in OnDisable, or the event would go on calling a
// disabled manager. Both volumes fall back to 0.5 when nothing is stored.
void AudioManager::OnEnable() {
    _sfx_Volume = eng::Prefs::GetFloat(kSfxVolumeKey, 0.5f);
    _music_Volume = eng::Prefs::GetFloat(kMusicVolumeKey, 0.5f);
    EventManager::OnGameStateChanged.Add(this, &AudioManager::OnGameStateChanged);
    EventManager::OnPlayerBuyItem.Add(this, &AudioManager::OnPlayerBuyItem);
    EventManager::OnAudioVolumeChanged.Add(this, &AudioManager::OnAudioVolumeChanged);
    EventManager::OnAbilityUpgraded.Add(this, &AudioManager::OnAbilityUpgrade);
    EventManager::OnItemCollected.Add(this, &AudioManager::OnItemCollected);
    EventManager::OnAbilityUsed.Add(this, &AudioManager::OnAbilityUsed);
    EventManager::OnPlayerTakeHit.Add(this, &AudioManager::OnPlayerTakeHit);
}

void AudioManager::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &AudioManager::OnGameStateChanged);
    EventManager::OnPlayerBuyItem.Remove(this, &AudioManager::OnPlayerBuyItem);
    EventManager::OnAudioVolumeChanged.Remove(this, &AudioManager::OnAudioVolumeChanged);
    EventManager::OnAbilityUpgraded.Remove(this, &AudioManager::OnAbilityUpgrade);
    EventManager::OnItemCollected.Remove(this, &AudioManager::OnItemCollected);
    EventManager::OnAbilityUsed.Remove(this, &AudioManager::OnAbilityUsed);
    EventManager::OnPlayerTakeHit.Remove(this, &AudioManager::OnPlayerTakeHit);
}

void AudioManager::PlaySound(AudioName audioName) {
    // The ring is full, so the requests are copied oldest first into one twice as large. With 64
    // requests and the head at 10, old slot 10 becomes slot 0 and old slot 9 becomes slot 63.
    if (_queueCount == _audioNameQueue.size()) {
        std::vector<AudioName> grown(_audioNameQueue.size() * 2);
        for (size_t i = 0; i < _queueCount; ++i)
            grown[i] = _audioNameQueue[(_queueHead + i) % _audioNameQueue.size()];
        _audioNameQueue.swap(grown);
        _queueHead = 0;
    }
    // The free slot lies just past the newest request and wraps round: head 62 with 3 waiting in a
    // ring of 64 writes slot 1.
    _audioNameQueue[(_queueHead + _queueCount++) % _audioNameQueue.size()] = audioName;
    // A running routine reaches the new request by itself; a second one would start two sounds in
    // a frame.
    if (!_isPlaying) StartCoroutine(PlayQueue());
}

// One request starts per frame. After a start the routine waits for the next frame (not
// just for the end of this one, which would let a second request start in the same
// frame), so a burst of requests spreads over as many frames as it has requests.
eng::Routine AudioManager::PlayQueue() {
    _isPlaying = true;
    while (_queueCount > 0) {
        const AudioName next = _audioNameQueue[_queueHead];
        _queueHead = (_queueHead + 1) % _audioNameQueue.size();
        --_queueCount;
        DelayPlay(next);
        co_await eng::NextFrame{};
    }
    // The flag drops one frame after the last start, so a request made in between waits for the
    // running routine.
    _isPlaying = false;
}

// A missing table or an unknown name drops the request silently, though it has still used up its
// frame in PlayQueue.
void AudioManager::DelayPlay(AudioName audioName) {
    const AudioData* data = _audioDatabase ? _audioDatabase->GetAudioData(audioName) : nullptr;
    if (!data) return;
    eng::AudioSource* source = nullptr;
    for (eng::AudioSource* s : _audioSources)
        if (!s->IsPlaying()) {
            source = s;
            break;
        }
    if (!source) source = AddSource();
    // A reused source still carries the settings of its last sound, so clip, volume and loop are
    // all set before Play.
    source->SetClip(data->AudioClip);
    source->SetVolume(data->AudioType == AudioType::Music ? _music_Volume : _sfx_Volume);
    source->SetLoop(data->Loop);
    if (data->Loop) _loopableAudioSourcesList.push_back(source);
    source->Play();
}

// The sources stay in the pool for DelayPlay to pick again. Requests still in the queue are not
// touched and start later.
void AudioManager::StopLoopableAudioSources() {
    while (!_loopableAudioSourcesList.empty()) {
        eng::AudioSource* source = _loopableAudioSourcesList.back();
        source->Stop();
        source->SetLoop(false);
        _loopableAudioSourcesList.pop_back();
    }
}

// One-shot sounds are not on this list and keep the volume they started with.
void AudioManager::SetVolumeData() {
    for (eng::AudioSource* s : _loopableAudioSourcesList) s->SetVolume(_music_Volume);
}

// The old music stops at once, while the new one goes through the queue like any request. Other
// states leave the music as it is.
void AudioManager::OnGameStateChanged(GameStateData& data) {
    switch (data.GameState) {
        case GameState::MainMenu:
            StopLoopableAudioSources();
            PlaySound(AudioName::Music_MainMenu_1);
            break;
        case GameState::StartMessage:
            StopLoopableAudioSources();
            PlaySound(AudioName::Music_GamePlay_1);
            break;
        default: break;
    }
}

void AudioManager::OnPlayerBuyItem(std::span<const ItemWithAmount>) { PlaySound(AudioName::SFX_Successful); }

// The new value is read from the preferences, so it must be stored before the event is raised.
// With no stored value the current volume stays.
void AudioManager::OnAudioVolumeChanged(AudioType audioType) {
    if (audioType == AudioType::Music)
        _music_Volume = eng::Prefs::GetFloat(kMusicVolumeKey, _music_Volume);
    else if (audioType == AudioType::SFX)
        _sfx_Volume = eng::Prefs::GetFloat(kSfxVolumeKey, _sfx_Volume);
    SetVolumeData();
}

void AudioManager::OnAbilityUpgrade(UpgradedAbility&) { PlaySound(AudioName::SFX_Successful); }

void AudioManager::OnItemCollected(ItemCollectRequest&) { PlaySound(AudioName::SFX_Collect_Gold); }

void AudioManager::OnAbilityUsed(AbilityName abilityName) {
    if (abilityName == AbilityName::MultiPlasma) PlaySound(AudioName::SFX_Ability_MultiPlasma);
}

void AudioManager::OnPlayerTakeHit() { PlaySound(AudioName::SFX_Player_TakeHit); }

}  // namespace Korvane
