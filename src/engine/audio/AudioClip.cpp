#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <map>

#include "engine/time/Engine.h"

namespace eng {
namespace {

struct ClipRegistry {
    std::vector<std::unique_ptr<AudioClip>> clips;  // every clip ever registered since Clear
    std::map<std::string, const AudioClip*, std::less<>> byName;
};

ClipRegistry& Registry() {
    static ClipRegistry r;
    return r;
}

// What the running engine's device knows: the clip ids it handed out, by the clips' places
// in the registry (-1 where a clip was not handed over yet). The table has a place for every
// clip registered when the device was bound, so a clip first played in the middle of a run
// takes no room. Forgotten when an engine starts or ends, so a new engine starts a new
// binding.
struct DeviceBinding {
    AudioDevice* device = nullptr;
    std::vector<int> ids;
};

std::unique_ptr<DeviceBinding>& CurrentBinding() {
    static std::unique_ptr<DeviceBinding> binding;
    return binding;
}

DeviceBinding& Bind() {
    AudioDevice& device = Engine::Current().GetPlatform()->Audio();
    auto& binding = CurrentBinding();
    if (!binding || binding->device != &device) {
        binding = std::make_unique<DeviceBinding>();
        binding->device = &device;
        binding->ids.assign(Registry().clips.size(), -1);
    }
    return *binding;
}

}  // namespace

const AudioClip* AudioClips::Register(AudioClipData data) {
    auto clip = std::make_unique<AudioClip>();
    clip->_index = Registry().clips.size();
    clip->_length = data.Length();
    clip->_name = data.name;
    clip->_data = std::make_shared<const AudioClipData>(std::move(data));
    const AudioClip* raw = clip.get();
    auto& r = Registry();
    r.clips.push_back(std::move(clip));
    r.byName[raw->Name()] = raw;
    return raw;
}

const AudioClip* AudioClips::RegisterDeferred(std::string name, float seconds, std::function<AudioClipData()> make, bool now) {
    auto clip = std::make_unique<AudioClip>();
    clip->_index = Registry().clips.size();
    clip->_length = seconds;
    clip->_name = name;
    clip->_pending = std::async(now ? std::launch::async : std::launch::deferred, std::move(make));
    auto stub = std::make_shared<AudioClipData>();
    stub->name = std::move(name);
    stub->seconds = seconds;
    clip->_data = std::move(stub);  // the name and length until the samples come
    const AudioClip* raw = clip.get();
    auto& r = Registry();
    r.clips.push_back(std::move(clip));
    r.byName[raw->Name()] = raw;
    return raw;
}

const std::shared_ptr<const AudioClipData>& AudioClip::SharedData() const {
    if (_pending.valid()) {
        auto made = std::make_shared<AudioClipData>(_pending.get());  // moved out, not copied
        made->name = _name;
        _data = std::move(made);
    }
    return _data;
}

void AudioClips::RegisterAll(std::vector<AudioClipData> clips) {
    for (auto& c : clips) Register(std::move(c));
}

const AudioClip* AudioClips::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

size_t AudioClips::Count() { return Registry().byName.size(); }

void AudioClips::Clear() {
    auto& r = Registry();
    r.byName.clear();
    r.clips.clear();
    if (auto& binding = CurrentBinding()) binding->ids.clear();
}

int AudioClips::DeviceClipId(const AudioClip& clip) {
    DeviceBinding& binding = Bind();
    if (clip._index >= binding.ids.size()) binding.ids.resize(Registry().clips.size(), -1);  // registered since
    if (binding.ids[clip._index] >= 0) return binding.ids[clip._index];
    int id = 0;
    if (binding.device->NeedsSamples()) {
        id = binding.device->RegisterSharedClip(clip.SharedData());
    } else {
        // Without its samples: a deferred clip stays unmade.
        AudioClipData bare;
        bare.name = clip.Name();
        bare.seconds = clip.Length();
        id = binding.device->RegisterClip(bare);
    }
    binding.ids[clip._index] = id;
    return id;
}

AudioDevice& AudioClips::Device() { return *Bind().device; }

void AudioClips::ForgetDevice() { CurrentBinding().reset(); }

}  // namespace eng
