/*
 * Plays a clip through one device channel, opened when first needed and then kept in _channel for
 * later calls.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace eng {

bool AudioSource::EnsureChannel() {
    // A failed open leaves the number negative, so the next call tries again.
    if (_channel < 0) _channel = AudioClips::Device().OpenChannel();
    return _channel >= 0;
}

void AudioSource::Awake() { EnsureChannel(); }

void AudioSource::OnEnable() {
    if (_playOnAwake && !_playedOnAwake) {
        // Never reset, so enabling the object again does not replay the clip.
        _playedOnAwake = true;
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    if (_channel >= 0) AudioClips::Device().SetVolume(_channel, _volume);
}

void AudioSource::Play() {
    // EnsureChannel comes last: no channel is opened when nothing can play.
    if (!_clip || !IsAlive() || !gameObject()->ActiveInHierarchy() || !EnsureChannel()) return;
    AudioClips::Device().Play(_channel, AudioClips::DeviceClipId(*_clip), _volume, _loop);
}

void AudioSource::Stop() {
    if (_channel >= 0) AudioClips::Device().Stop(_channel);
}

bool AudioSource::IsPlaying() const { return _channel >= 0 && AudioClips::Device().IsPlaying(_channel); }

}  // namespace eng
