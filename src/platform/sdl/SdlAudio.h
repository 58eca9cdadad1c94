#pragma once
// Sound on SDL2_mixer: every registered clip becomes a chunk over its own PCM buffer, every
// engine channel a mixer channel.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace eng {

// Opens the mixer; when that fails, warns once and returns silent channels with the
// headless timing. `opened` tells which one it is.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(bool wanted, const std::function<void(const std::string&)>& warn,
                                                  bool& opened);

}  // namespace eng
