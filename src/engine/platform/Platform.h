#pragma once
// The seam between the engine and the outside world. The SDL2 platform opens a window,
// draws and plays sound; the headless platform does none of that but keeps the same
// state and timing so tests, CI and simulation behave like the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMetrics.h"

namespace eng {

class DrawList;
class SpriteLibrary;

// One raw pointer event in logical pixels; the input service turns these into touch phases.
struct RawPointerEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel } kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;  // logical pixels, origin top-left, y down
};

struct RawInput {
    std::vector<RawPointerEvent> pointers;
    bool backPressed = false;    // Escape / device back key went down this frame
    bool quitRequested = false;  // the window was closed
    std::string text;            // UTF-8 typed this frame (keyboard text input)
    bool backspacePressed = false;
    bool returnPressed = false;
};

// Audio seam: clips are PCM buffers made at start; channels play them.
struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // interleaved stereo
    float seconds = 0.f;           // the length when the samples are left out
    float Length() const { return samples.empty() ? seconds : float(samples.size() / 2) / float(sampleRate); }
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int RegisterClip(const AudioClipData& clip) = 0;  // returns a clip id
    // The same for a clip the device may play from in place, holding it, rather than copy
    // (a song's samples are megabytes).
    virtual int RegisterSharedClip(std::shared_ptr<const AudioClipData> clip) { return RegisterClip(*clip); }
    // False for a device that plays nothing: it is given clips without their samples.
    virtual bool NeedsSamples() const { return true; }
    virtual int OpenChannel() = 0;                             // one channel per audio source
    virtual void Play(int channel, int clipId, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Advances playback time by unscaled seconds (the headless device ends clips here).
    virtual void Advance(float unscaledSeconds) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsHeadless() const = 0;
    // Collects this frame's input (window events, or nothing headless).
    virtual void PollInput(RawInput& out) = 0;
    // Draws one frame; headless does nothing.
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered logical screen as PNG; false with a reason on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Waits so that frames come at the target rate; headless returns at once.
    virtual void PaceFrame(int targetFrameRate) = 0;
    virtual AudioDevice& Audio() = 0;
    // Makes the library's sprites drawable by name; headless keeps nothing. The window
    // paints them in the background and uploads each as it is painted or first drawn,
    // then frees the library's pixels: the library stays alive while the platform draws.
    virtual void LoadSprites(SpriteLibrary&) {}
    // Measures text as this platform draws it.
    virtual const TextMetrics& Metrics() const { return DefaultTextMetrics(); }
};

// A platform that passes every call to another one; a wrapper overrides what it adds to.
class ForwardingPlatform : public Platform {
public:
    explicit ForwardingPlatform(Platform& inner) : _inner(inner) {}
    bool IsHeadless() const override { return _inner.IsHeadless(); }
    void PollInput(RawInput& out) override { _inner.PollInput(out); }
    void Render(const DrawList& list) override { _inner.Render(list); }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return _inner.SaveScreenshot(path, error);
    }
    void PaceFrame(int targetFrameRate) override { _inner.PaceFrame(targetFrameRate); }
    AudioDevice& Audio() override { return _inner.Audio(); }
    void LoadSprites(SpriteLibrary& library) override { _inner.LoadSprites(library); }
    const TextMetrics& Metrics() const override { return _inner.Metrics(); }

protected:
    Platform& _inner;
};

std::unique_ptr<Platform> CreateHeadlessPlatform();
// Channels without sound that keep the timing of real ones: a clip plays for its length.
std::unique_ptr<AudioDevice> CreateSilentAudioDevice();

}  // namespace eng
