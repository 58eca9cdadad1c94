#pragma once
// Turns the frame's scene into the draw list, in the engine's render phase: enabled
// sprite renderers and particle systems through the main camera (sorted by layer, order
// and depth), then the UI canvases on top, bottom canvas first. In logical pixels, origin
// top-left, y down. Headless, nothing is built (it costs next to nothing) unless a test or
// a tool asks for it. Takes part in the running engine from the first sprite, particle
// system or canvas enabled on.
#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace eng {

class Engine;
class ParticleSystem;
class SpriteLibrary;
class SpriteRenderer;

class RenderSystem {
public:
    static void EnsureInstalled();
    static void Install(Engine& engine);
    // Leaves the engine (an engine starts or ends).
    static void Reset();
    // The engine's render phase: builds the engine's draw list when it is to be drawn;
    // true when the platform draws this frame.
    static bool RenderPhase(Engine& engine);

    // The library whose sprites are drawn by name; the engine's own UI sprites ("ui/...")
    // are registered into it here, so call this before the platform loads the sprites.
    static void SetSpriteLibrary(SpriteLibrary* library);
    static SpriteLibrary* Sprites() { return _library; }

    // Build the draw list even on the headless platform (tests, dumps, benchmarks).
    static void SetBuildWhenHeadless(bool build) { _buildHeadless = build; }
    // Build it in the next render phase only (a screenshot); the window draws that frame
    // whatever the interval.
    static void RequestBuild() { _requested = true; }
    // The window draws one frame in this many (counted from the start); 1: every frame. A
    // run no one watches live (a script's) needs only the frames it captures.
    static void SetDrawInterval(int frames) { _drawInterval = frames < 1 ? 1 : frames; }
    // Frames whose draw list was built (for checks that headless skips it).
    static uint64_t BuiltFrames() { return _builtFrames; }

    // Appends the world and then the UI to a list.
    static void Build(DrawList& out);
    static void BuildWorld(DrawList& out);
    static void BuildUi(DrawList& out);

    // Sort keys: the world below, each canvas above it by its sort order.
    static int WorldSortKey(int layer, int order);
    static int UiSortKey(int canvasSortOrder);
    static constexpr int kUiSortBase = 1 << 29;

    // Text metrics of the running platform (or the approximate table).
    static const TextMetrics& Metrics();

    // Registries of what draws (the components call these when enabled and disabled).
    static void Add(SpriteRenderer* r);
    static void Remove(SpriteRenderer* r);
    static void Add(ParticleSystem* p);
    static void Remove(ParticleSystem* p);
    static uint64_t NextSequence() { return ++_sequence; }

private:
    static inline SpriteLibrary* _library = nullptr;
    static inline bool _installed = false;
    static inline bool _buildHeadless = false;
    static inline bool _requested = false;
    static inline int _drawInterval = 1;
    static inline uint64_t _builtFrames = 0;
    static inline uint64_t _sequence = 0;
};

}  // namespace eng
