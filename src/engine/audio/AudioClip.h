#pragma once
// Sound clips: PCM buffers registered once at start (the game synthesises them), looked
// up by name, and handed to the platform's audio device the first time a source of the
// running engine plays them. A clip may be registered with its length only and its
// samples made when a device that plays sound first needs them: a silent device never
// makes them.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

// A registered clip. Handles stay valid until AudioClips::Clear().
class AudioClip {
public:
    const std::string& Name() const { return _name; }
    // Length in seconds.
    float Length() const { return _length; }
    // The samples (made now if they were deferred).
    const AudioClipData& Data() const { return *SharedData(); }
    const std::shared_ptr<const AudioClipData>& SharedData() const;

private:
    friend class AudioClips;
    std::string _name;
    mutable std::shared_ptr<const AudioClipData> _data;
    mutable std::future<AudioClipData> _pending;  // deferred samples
    float _length = 0.f;
    size_t _index = 0;  // its place among the registered clips
};

class AudioClips {
public:
    // Registers a clip under its name; a clip of the same name is replaced (the old
    // handle keeps its data but is no longer found by name).
    static const AudioClip* Register(AudioClipData data);
    static void RegisterAll(std::vector<AudioClipData> clips);
    // A clip of `seconds` whose samples `make` returns when first needed; with `now`, they
    // are made on a thread of their own from here on.
    static const AudioClip* RegisterDeferred(std::string name, float seconds, std::function<AudioClipData()> make, bool now);
    static const AudioClip* Find(std::string_view name);
    static size_t Count();
    static void Clear();

    // The clip's id on the running engine's audio device, registering it there on first
    // use.
    static int DeviceClipId(const AudioClip& clip);
    // The running engine's audio device.
    static AudioDevice& Device();
    // Forgets the ids the device handed out (an engine starts or ends).
    static void ForgetDevice();
};

}  // namespace eng
