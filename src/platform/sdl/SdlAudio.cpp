/*
 * Opens SDL_mixer and plays registered clips through it, or hands back a silent device when sound
 * is not wanted or cannot be opened. A clip is brought to the mixer's reported format once, at
 * registration, so playing it later needs no conversion here. Clip ids are indexes into _clips and
 * engine channels are the mixer's own channel numbers, both handed out in rising order and not
 * given back. The mixer's chunks point at sample memory held by the matching clip entry, which
 * therefore has to outlive them.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {
namespace {

class MixerAudio final : public AudioDevice {
public:
    MixerAudio(int frequency, Uint16 format, int channels) : _frequency(frequency), _format(format), _outChannels(channels) {}

    // Channels are halted before their chunks go, and the chunks are freed while the mixer is
    // still open. The last call balances the SDL_InitSubSystem made in CreateSdlAudioDevice.
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (Clip& c : _clips)
            if (c.chunk) Mix_FreeChunk(c.chunk);  // quick-loaded: frees the chunk, not our buffer
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int RegisterClip(const AudioClipData& clip) override {
        Clip c;
        c.pcm = std::make_unique<std::vector<Uint8>>();
        if (!clip.samples.empty()) Convert(clip, *c.pcm);
        // A clip with no samples, or one that cannot be converted, keeps a null chunk but still
        // takes an id; playing it just leaves the channel silent.
        if (!c.pcm->empty()) c.chunk = Mix_QuickLoad_RAW(c.pcm->data(), Uint32(c.pcm->size()));
        _clips.push_back(std::move(c));
        return int(_clips.size()) - 1;
    }

    // Samples already in the device's format are played where they are.
    int RegisterSharedClip(std::shared_ptr<const AudioClipData> clip) override {
        if (!clip || clip->samples.empty() || !SameFormat(*clip)) return RegisterClip(clip ? *clip : AudioClipData());
        Clip c;
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data())),
                                    Uint32(clip->samples.size() * sizeof(int16_t)));  // the mixer only reads it
        c.shared = std::move(clip);
        _clips.push_back(std::move(c));
        return int(_clips.size()) - 1;
    }

    int OpenChannel() override {
        const int channel = _opened++;
        if (_opened > _allocated) {
            // Grows by doubling from 16, so the 17th channel raises the count to 32 and the mixer
            // is not asked again until the 33rd.
            _allocated = std::max({16, _allocated * 2, _opened});
            Mix_AllocateChannels(_allocated);
        }
        return channel;
    }

    void Play(int channel, int clipId, float volume, bool loop) override {
        if (!Valid(channel)) return;
        // Halting comes before the clip check, so an unknown clip id also ends the sound that was
        // playing.
        Mix_HaltChannel(channel);
        if (clipId < 0 || size_t(clipId) >= _clips.size() || !_clips[size_t(clipId)].chunk) return;
        Mix_Volume(channel, ToMixerVolume(volume));
        Mix_PlayChannel(channel, _clips[size_t(clipId)].chunk, loop ? -1 : 0);
    }

    void Stop(int channel) override {
        if (Valid(channel)) Mix_HaltChannel(channel);
    }
    void SetVolume(int channel, float volume) override {
        if (Valid(channel)) Mix_Volume(channel, ToMixerVolume(volume));
    }
    bool IsPlaying(int channel) const override { return Valid(channel) && Mix_Playing(channel) != 0; }
    void Advance(float) override {}  // the sound card keeps its own time

private:
    struct Clip {
        std::unique_ptr<std::vector<Uint8>> pcm;  // stays put while the chunk points at it
        std::shared_ptr<const AudioClipData> shared;  // or the clip's own samples
        Mix_Chunk* chunk = nullptr;
    };

    bool SameFormat(const AudioClipData& clip) const {
        SDL_AudioCVT cvt;
        return SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, clip.sampleRate, _format, Uint8(_outChannels), _frequency) == 0;
    }

    // Rounds to the nearest mixer step: 0.3 of 128 is 38.4, which becomes 38.
    static int ToMixerVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * float(MIX_MAX_VOLUME) + 0.5f); }
    bool Valid(int channel) const { return channel >= 0 && channel < _opened; }

    // Clips are 16-bit stereo at their own rate; the device may want something else.
    void Convert(const AudioClipData& clip, std::vector<Uint8>& out) const {
        const size_t bytes = clip.samples.size() * sizeof(int16_t);
        SDL_AudioCVT cvt;
        const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, clip.sampleRate, _format, Uint8(_outChannels), _frequency);
        if (built < 0) return;
        if (built == 0) {
            out.resize(bytes);
            std::memcpy(out.data(), clip.samples.data(), bytes);
            return;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input. It is cut to the real result, len_cvt, afterwards.
        out.resize(bytes * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(out.data(), clip.samples.data(), bytes);
        cvt.buf = out.data();
        cvt.len = int(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            out.clear();
            return;
        }
        out.resize(size_t(cvt.len_cvt));
    }

    int _frequency;
    Uint16 _format;
    int _outChannels;
    std::vector<Clip> _clips;
    int _opened = 0;
    int _allocated = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(bool wanted, const std::function<void(const std::string&)>& warn,
                                                  bool& opened) {
    opened = false;
    if (!wanted) return CreateSilentAudioDevice();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("korvane: no sound (SDL audio: ") + SDL_GetError() + "); playing silently");
        return CreateSilentAudioDevice();
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        warn(std::string("korvane: no sound (SDL_mixer: ") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return CreateSilentAudioDevice();
    }
    int frequency = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may have opened with another rate or channel count than requested, so clips are
    // converted to what the mixer reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    opened = true;
    return std::make_unique<MixerAudio>(frequency, format, channels);
}

}  // namespace eng
