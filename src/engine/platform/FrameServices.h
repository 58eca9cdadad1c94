#pragma once
// Ties the platform services to an engine's frame:
//   - log entries carry the engine's frame count;
//   - a fixed clock advances by the frame's unscaled step (phase 1, time);
//   - the main-thread queue is drained in phase 11; an action that throws is reported
//     like any other caught failure and the ones behind it run the next frame;
//   - the preference store commits at the very end of the frame;
//   - failures the engine catches go to the log as errors.
// The engine's frame calls them (see Engine.h) for as long as the engine runs.
namespace eng {

class Engine;

void AttachPlatformServices(Engine& engine);

}  // namespace eng
