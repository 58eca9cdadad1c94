#pragma once
// A sound player on a scene object: one channel of the platform's audio device with a
// clip, a volume and a loop flag. Playback runs in real time (the time scale does not
// touch it); a source stops when its object is deactivated or destroyed.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioClip* clip, bool playOnAwake = false) : _clip(clip), _playOnAwake(playOnAwake) {}

    const AudioClip* Clip() const { return _clip; }
    // Takes effect at the next Play.
    void SetClip(const AudioClip* clip) { _clip = clip; }

    float Volume() const { return _volume; }
    // 0..1; a playing sound changes at once.
    void SetVolume(float volume);

    bool Loop() const { return _loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }

    // Whether the source starts its clip when its object first becomes active.
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the clip from its beginning (restarts it when playing). Without a clip, or on
    // an inactive object, nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The device channel (for checks); -1 before the source came alive.
    int Channel() const { return _channel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureChannel();

    const AudioClip* _clip = nullptr;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _playedOnAwake = false;
    int _channel = -1;
};

}  // namespace eng
