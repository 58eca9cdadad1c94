#pragma once
// What the game needs of the online game backend to start it.
#include <string>

#include "game/core/async/Task.h"

namespace Korvane {

class OnlineBackend {
public:
    virtual ~OnlineBackend() = default;
    // Starts the backend services; fails with the reason when they cannot start.
    virtual Task<> InitializeAsync() = 0;
    // The name of the services' initialisation state, for the log.
    virtual std::string StateName() const = 0;
};

}  // namespace Korvane
