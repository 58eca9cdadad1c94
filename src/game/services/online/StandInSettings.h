#pragma once
// The settings of the local online stand-in, from the designer data: data/online.json
// (rival entries, answers held back) and data/events.json: the dated event's end date
// (the event board is archived the day after it) and the deepest reward band, which the
// default first page of an archived period reaches.
#include <filesystem>

#include "game/services/online/LocalOnlineBackend.h"

namespace Korvane {

// The options for a stand-in kept in `file` (empty: in memory). A broken file throws the
// loader's one-line DataError.
LocalOnlineBackendOptions ReadStandInSettings(const std::filesystem::path& file);

}  // namespace Korvane
