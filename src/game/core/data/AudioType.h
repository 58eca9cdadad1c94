#pragma once
// Which volume setting a sound follows.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_AUDIO_TYPE_MEMBERS(X) \
    X(SFX, 0) X(Music, 1)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AudioType, KORVANE_AUDIO_TYPE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_AUDIO_TYPE_MEMBERS
