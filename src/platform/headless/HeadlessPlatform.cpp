// The headless platform: no window, no sound. Audio channels keep their state and
// timing so that code asking "is it still playing?" behaves as it does with sound.
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {
namespace {

class HeadlessAudio final : public AudioDevice {
public:
    // Room for the channels of a busy run (one per audio source), so that a source woken
    // or made in the middle of play does not grow the list.
    static constexpr size_t kChannelRoom = 512;
    HeadlessAudio() { _channels.reserve(kChannelRoom); }

    int RegisterClip(const AudioClipData& clip) override {
        _clipLengths.push_back(clip.Length());
        return int(_clipLengths.size()) - 1;
    }
    bool NeedsSamples() const override { return false; }
    int OpenChannel() override {
        _channels.push_back({});
        return int(_channels.size()) - 1;
    }
    void Play(int channel, int clipId, float, bool loop) override {
        if (!ValidChannel(channel)) return;
        Channel& c = _channels[size_t(channel)];
        c.playing = clipId >= 0 && size_t(clipId) < _clipLengths.size();
        c.remaining = c.playing ? _clipLengths[size_t(clipId)] : 0.f;
        c.loop = loop;
    }
    void Stop(int channel) override {
        if (ValidChannel(channel)) _channels[size_t(channel)].playing = false;
    }
    void SetVolume(int, float) override {}
    bool IsPlaying(int channel) const override {
        return ValidChannel(channel) && _channels[size_t(channel)].playing;
    }
    void Advance(float seconds) override {
        for (Channel& c : _channels) {
            if (!c.playing || c.loop) continue;
            c.remaining -= seconds;
            if (c.remaining <= 0.f) c.playing = false;
        }
    }

private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        float remaining = 0.f;
    };
    bool ValidChannel(int channel) const { return channel >= 0 && size_t(channel) < _channels.size(); }
    std::vector<float> _clipLengths;
    std::vector<Channel> _channels;
};

class HeadlessPlatform final : public Platform {
public:
    bool IsHeadless() const override { return true; }
    void PollInput(RawInput&) override {}
    void Render(const DrawList&) override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "screenshots need the window (run without --headless, for example under xvfb-run)";
        return false;
    }
    void PaceFrame(int) override {}
    AudioDevice& Audio() override { return _audio; }

private:
    HeadlessAudio _audio;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

std::unique_ptr<AudioDevice> CreateSilentAudioDevice() { return std::make_unique<HeadlessAudio>(); }

}  // namespace eng
