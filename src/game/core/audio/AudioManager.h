#pragma once
// The game's interface sounds, pickup and hit sounds and music. Callers ask for a sound by
// name; requests wait in a queue and start one per frame, in request order, each on the
// first free source of a pool that grows by one when every source is busy. Looping
// sounds (the music) are kept on a list so that a phase change can stop them and the
// music volume can follow the settings at once.
//
//   AudioManager::Instance()->PlaySound(AudioName::SFX_Button);
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/core/audio/AudioDatabase.h"
#include "game/core/data/AbilityName.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class AudioManager : public eng::Component, public eng::Singleton<AudioManager> {
public:
    // Pooled sources are child objects named this prefix and their 1-based place.
    static constexpr std::string_view kSourcePrefix = "AudioSource_";
    static constexpr int kInitialSources = 10;
    // The frame rate at which the most sounds can overlap (one starts per frame).
    static constexpr int kFramesPerSecond = 60;

    // The most sources playing at once with this table: the looping sounds, and as many
    // one-shot sounds as can start, one a frame, while the longest of them plays.
    static size_t MostPlayingAtOnce(const AudioDatabase& database);

    // The sound table (set when the scene is built).
    void SetAudioDatabase(std::shared_ptr<const AudioDatabase> database) { _audioDatabase = std::move(database); }
    const AudioDatabase* GetAudioDatabase() const { return _audioDatabase.get(); }

    // Queues a sound; it starts in this frame if no other sound started in it, otherwise
    // in a later frame, after the requests made before it.
    void PlaySound(AudioName audioName);

    // Stops every looping sound and forgets them.
    void StopLoopableAudioSources();

    // For checks and tools.
    const std::vector<eng::AudioSource*>& AudioSources() const { return _audioSources; }
    const std::vector<eng::AudioSource*>& LoopableAudioSources() const { return _loopableAudioSourcesList; }
    size_t PendingRequests() const { return _queueCount; }
    float SfxVolume() const { return _sfx_Volume; }
    float MusicVolume() const { return _music_Volume; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The next source of the pool: one made ahead, woken, or a new one.
    eng::AudioSource* AddSource();
    eng::Routine PlayQueue();
    void DelayPlay(AudioName audioName);
    void SetVolumeData();

    void OnGameStateChanged(GameStateData& data);
    void OnPlayerBuyItem(std::span<const ItemWithAmount> items);
    void OnAudioVolumeChanged(AudioType audioType);
    void OnAbilityUpgrade(UpgradedAbility& upgradedAbility);
    void OnItemCollected(ItemCollectRequest& request);
    void OnAbilityUsed(AbilityName abilityName);
    void OnPlayerTakeHit();

    std::shared_ptr<const AudioDatabase> _audioDatabase;
    std::vector<eng::AudioSource*> _audioSources;
    // Sources made ahead (dormant) for the places after the pool's, in place order; they
    // join the pool, woken, only when it would otherwise make a new one.
    std::vector<eng::Ref<eng::GameObject>> _sourcesAhead;
    size_t _sourcesAheadTaken = 0;
    std::vector<eng::AudioSource*> _loopableAudioSourcesList;
    // The requests waiting to start, oldest first: a ring that keeps its room (it doubles
    // only when a burst outgrows it), so that a request takes no allocation.
    static constexpr size_t kQueueRoom = 64;
    std::vector<AudioName> _audioNameQueue = std::vector<AudioName>(kQueueRoom);
    size_t _queueHead = 0, _queueCount = 0;
    float _sfx_Volume = 0.5f;
    float _music_Volume = 0.5f;
    bool _isPlaying = false;
};

}  // namespace Korvane
