#pragma once
// One row of the sound table: which clip a sound plays, which volume it follows and
// whether it repeats until stopped (the music does).
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/data/AudioName.h"
#include "game/core/data/AudioType.h"

namespace Korvane {

struct AudioData {
    Korvane::AudioName AudioName = Korvane::AudioName::SFX_Button;
    Korvane::AudioType AudioType = Korvane::AudioType::SFX;
    const eng::AudioClip* AudioClip = nullptr;
    bool Loop = false;
};

}  // namespace Korvane
