// The windowed platform. Every frame is drawn into a 1080 x 1920 target texture, which is
// then copied letterboxed into the window; screenshots read that target back, so they show
// the logical screen whatever the window size or video driver.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngFile.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlText.h"

namespace eng {
namespace {

constexpr int kLogicalW = kLogicalWidth;
constexpr int kLogicalH = kLogicalHeight;
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// An environment switch: true or false when set to one of the usual words, else empty.
std::optional<bool> EnvSwitch(const char* name) {
    // The words are matched exactly, so "TRUE" or "on" counts as not set and the caller's own
    // choice stands.
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    for (const char* yes : {"1", "true", "yes"})
        if (std::strcmp(v, yes) == 0) return true;
    for (const char* no : {"0", "false", "no"})
        if (std::strcmp(v, no) == 0) return false;
    return std::nullopt;
}

// A machine with a graphics card has a kernel display device for it.
bool HasGraphicsCard() {
    // With an error code the iterator does not throw when the directory is missing; the loop then
    // has nothing to visit and the answer is false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// The environment switch wins over the option in both directions. Without it, Auto goes by the
// presence of a graphics card and the other choices are taken as given.
bool DrawOnCpu(SdlOptions::Renderer choice) {
    if (const auto forced = EnvSwitch("KORVANE_SOFTWARE_RENDERER")) return *forced;
    if (choice == SdlOptions::Renderer::Auto) return !HasGraphicsCard();
    return choice == SdlOptions::Renderer::Cpu;
}

// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives
// 255.
Uint8 ToByte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Commands are placed by their centre, SDL by the top left corner: centre (540, 960) with size 200
// x 100 starts at (440, 910).
SDL_FRect DestRect(const DrawCmd& c) {
    return {c.center.x - c.size.x * 0.5f, c.center.y - c.size.y * 0.5f, c.size.x, c.size.y};
}

// Draws in one of two ways, fixed in Create by the renderer SDL gives. With a software renderer
// _canvas exists, holds the sprites and draws the whole frame; otherwise sprites are textures in
// _sprites and each command becomes SDL render calls into _target. Both ways end in Present.
// Sprite loading, drawing and screenshots therefore branch on _canvas, and a change to how
// something looks usually has to be made for both.
class SdlPlatform final : public Platform, public SdlPlatformInfo {
public:
    // Sound and text go first, while SDL and the renderer they use still exist; textures go before
    // their renderer, the renderer before its window, and SDL_Quit comes last. The null checks
    // matter because this also runs after a Create that stopped halfway.
    ~SdlPlatform() override {
        _audio.reset();
        _text.reset();
        for (auto& [name, tex] : _sprites) SDL_DestroyTexture(tex.texture);
        if (_white) SDL_DestroyTexture(_white);
        if (_target) SDL_DestroyTexture(_target);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    // Sets up everything in the order of dependence: SDL, window, renderer, screen texture, text,
    // sound. On failure it returns false with the reason in error and leaves what was already made
    // to the destructor. Missing sound is no failure, since a silent device takes its place.
    bool Create(const SdlOptions& o, std::string& error) {
        _warn = o.warn ? o.warn : [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        // Hints are set before the objects they affect; the scale quality, for example, is read
        // when a texture is created.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("korvane: no display available (SDL: ") + SDL_GetError() +
                    "); run with --headless for no window";
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, o.windowWidth), std::max(1, o.windowHeight), flags);
        if (!_window) {
            error = std::string("korvane: cannot open a window (SDL: ") + SDL_GetError() +
                    "); run with --headless for no window";
            return false;
        }
        // One eighth of the logical screen in each direction, so the smallest window has the same
        // 9:16 shape.
        SDL_SetWindowMinimumSize(_window, 135, 240);

        // Vsync only helps when the display refreshes at the game's rate.
        SDL_DisplayMode mode;
        // SDL reports whole hertz, so a 59.94 Hz display may appear as 59; the range of 59 to 61
        // lets it count as 60. The display index is negative on error, and the first display is
        // then asked instead.
        const bool sixtyHz = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(_window)), &mode) == 0 &&
                             mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
        const Uint32 vsync = (o.vsync && sixtyHz) ? SDL_RENDERER_PRESENTVSYNC : 0;
        const bool software = DrawOnCpu(o.renderer);
        if (!software) {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
            if (!_renderer) _warn(std::string("korvane: no accelerated renderer (SDL: ") + SDL_GetError() +
                                  "); drawing in software");
        }
        // Reached both when the CPU was chosen and when the accelerated renderer could not be
        // created, so a failing graphics driver still leaves a working window.
        if (!_renderer) {
            // The window's own pixels, not a texture of another renderer: that one would
            // load the display library's rasteriser after all.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!_renderer) {
            error = std::string("korvane: cannot create a renderer (SDL: ") + SDL_GetError() + ")";
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(_renderer, &info);
        _rendererName = info.name ? info.name : "unknown";
        // Judged from the renderer that was really made, not from the choice above, so the
        // fallback gets the canvas too.
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || _rendererName == "software";
        // The software renderer may report vsync it cannot honour: only a card's counts.
        _vsync = !_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

        if (_software) _canvas = std::make_unique<SoftwareCanvas>(kLogicalW, kLogicalH);
        // The canvas uploads a finished frame from memory, which needs a streaming texture; the
        // other way draws into the texture, which needs a render target.
        _target = SDL_CreateTexture(_renderer, kPixelFormat, _canvas ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                    kLogicalW, kLogicalH);
        if (!_target) {
            error = std::string("korvane: cannot create the 1080 x 1920 screen texture (SDL: ") + SDL_GetError() + ")";
            return false;
        }
        SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);  // opaque: copied, not blended, into the window
        // A tiny white texture that takes any colour by tinting; DrawRect uses it for rotated
        // rectangles. Its row pitch is 8 bytes, two pixels of four bytes.
        const Uint32 whitePixels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        _white = SDL_CreateTexture(_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, 2, 2);
        if (_white) {
            SDL_UpdateTexture(_white, nullptr, whitePixels, 8);
            SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
        }

        _text = std::make_unique<SdlText>();
        if (!_text->Init(_renderer, o.fontDir, error)) return false;
        _audio = CreateSdlAudioDevice(o.audio, _warn, _soundActive);
        // Clock ticks per second; Present and PaceFrame use it to turn counter differences into
        // seconds.
        _frequency = double(SDL_GetPerformanceFrequency());
        return true;
    }

    // --- Platform --------------------------------------------------------------------------
    bool IsHeadless() const override { return false; }

    // Empties SDL's event queue into out, adding to what is already there. Mouse and touch end up
    // as the same kind of pointer event in logical coordinates, told apart by the finger id. A
    // move or release is passed on only when its press is known here, so no pointer is moved or
    // released without having gone down.
    void PollInput(RawInput& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: out.quitRequested = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quitRequested = true;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll(out);
                    break;
                case SDL_KEYDOWN:
                    // Key repeat is ignored here, so holding Escape or the back key counts as one
                    // press.
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        out.backPressed = true;
                    if (e.key.keysym.sym == SDLK_BACKSPACE) out.backspacePressed = true;  // repeats delete on
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                        out.returnPressed = true;
                    break;
                // Several text events can arrive in one poll, so their text is joined in order.
                case SDL_TEXTINPUT: out.text += e.text.text; break;
                case SDL_MOUSEBUTTONDOWN:
                    // The check on _mouseDown drops a second press without a release between,
                    // keeping downs and ups in pairs.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
                    _mouseDown = true;
                    Push(out, RawPointerEvent::Kind::Down, 0, WindowToLogical({float(e.button.x), float(e.button.y)}));
                    break;
                case SDL_MOUSEMOTION:
                    // Motion without the button held is dropped: there are no hover events.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
                    Push(out, RawPointerEvent::Kind::Move, 0, WindowToLogical({float(e.motion.x), float(e.motion.y)}));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // After a loss of focus _mouseDown is already false, so a release that does
                    // arrive late is ignored and does not follow the Cancel.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
                    _mouseDown = false;
                    Push(out, RawPointerEvent::Kind::Up, 0, WindowToLogical({float(e.button.x), float(e.button.y)}));
                    break;
                case SDL_FINGERDOWN: {
                    const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, true);
                    Push(out, RawPointerEvent::Kind::Down, id, TouchToLogical(e.tfinger.x, e.tfinger.y));
                    break;
                }
                case SDL_FINGERMOTION: {
                    const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false);
                    // Id 0 means the finger is not known, for instance because CancelAll forgot it
                    // while it was still down. It must not be passed on, as 0 is the mouse.
                    if (id > 0) Push(out, RawPointerEvent::Kind::Move, id, TouchToLogical(e.tfinger.x, e.tfinger.y));
                    break;
                }
                case SDL_FINGERUP: {
                    const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false);
                    if (id <= 0) break;
                    Push(out, RawPointerEvent::Kind::Up, id, TouchToLogical(e.tfinger.x, e.tfinger.y));
                    // Frees the id, which the next finger to touch down may get again.
                    ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
                    break;
                }
                default: break;
            }
        }
    }

    // Draws one frame and shows it. Sprites that finished painting are taken over first, then
    // either the canvas draws the list in memory and uploads it, or the commands are sorted and
    // drawn one by one into _target.
    void Render(const DrawList& list) override {
        LoadPainted();
        if (_canvas) {
            // Pending sprites used by this frame are handed to the canvas before it starts
            // drawing. Loading the last one sets _library to null, but then the pending set is
            // empty too, so the count test keeps later commands from using the pointer.
            if (!_pendingSprites.empty())  // the canvas finds its sprites by itself
                for (const DrawCmd& c : list.Commands())
                    if (c.kind == DrawKind::Sprite && _pendingSprites.count(c.texture)) LoadSprite(c.texture, _library->Paint(c.texture));
            _canvas->Render(
                list, [this](const DrawCmd& c) { return _text->GetImage(c.text, c.fontSize, c.bold, c.align); },
                [this](const std::string& name) { WarnMissing(name); });
            _text->FrameDrawn();
            SDL_UpdateTexture(_target, nullptr, _canvas->Pixels(), _canvas->Pitch());
            Present();
            return;
        }
        SDL_SetRenderTarget(_renderer, _target);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);

        const auto& cmds = list.Commands();
        // Sort keys with the submission index below them: equal keys keep their order.
        _order.resize(cmds.size());
        // Flipping the top bit makes signed keys sort correctly as unsigned ones: -1 becomes
        // 0x7FFFFFFF and 0 becomes 0x80000000, so -1 is drawn first. The upper half of the entry
        // holds this key, the lower half the index.
        for (size_t i = 0; i < cmds.size(); ++i)
            _order[i] = uint64_t(uint32_t(cmds[i].sortKey) ^ 0x80000000u) << 32 | uint64_t(i);
        // The index makes every entry different, so a plain sort gives the same order as a stable
        // one.
        std::sort(_order.begin(), _order.end());
        // Matches the clip cleared at the start of the frame; SetClip relies on this flag to skip
        // calls that would change nothing.
        _clipOn = false;
        // The low 32 bits give back the command's index.
        for (uint64_t key : _order) Draw(cmds[size_t(key & 0xFFFFFFFFu)]);
        SDL_RenderSetClipRect(_renderer, nullptr);

        // Null selects the window again, which Present draws to.
        SDL_SetRenderTarget(_renderer, nullptr);
        Present();
    }

    // Letterboxes the logical screen into the window.
    void Present() {
        // Clears the whole window to black, which leaves the bars beside or above the screen black
        // once the picture is copied in.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        int ow = 0, oh = 0;
        // Size in real pixels, which on a high-density display is larger than the window size that
        // SDL_GetWindowSize gives.
        SDL_GetRendererOutputSize(_renderer, &ow, &oh);
        const Rect vp = LetterboxViewport(float(ow), float(oh));
        const SDL_FRect dst{vp.x, vp.y, vp.w, vp.h};
        SDL_RenderCopyF(_renderer, _target, nullptr, &dst);
        // Times the present call alone. With vsync that call is where the wait for the display
        // shows up, and PaceFrame reads the average to see whether the display is holding frames
        // back.
        const Uint64 before = SDL_GetPerformanceCounter();
        SDL_RenderPresent(_renderer);
        const double took = double(SDL_GetPerformanceCounter() - before) / _frequency;
        // The first frame sets the average, later ones move it by a fifth: with an average of 10
        // ms, a present of 15 ms makes it 11 ms. One odd frame thus hardly changes the pacing.
        _presentSeconds = _framesDrawn == 0 ? took : 0.8 * _presentSeconds + 0.2 * took;
        _framesDrawn++;
    }

    // The set remembers names already reported, so a sprite missing in every frame gives one line
    // and not one per frame.
    void WarnMissing(const std::string& name) {
        if (_missing.insert(name).second) _warn("korvane: no sprite named \"" + name + "\"");
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        // Before the first frame the screen texture has no defined content to save.
        if (_framesDrawn == 0) {
            error = "no frame has been drawn yet";
            return false;
        }
        if (_canvas) return WritePng(path, _canvas->ToImage(), error);
        Image shot(kLogicalW, kLogicalH);
        // Pixels are read from the current render target, so _target is selected for the read and
        // the window restored straight after, before the result is checked, so that a failed read
        // leaves the renderer as it was.
        SDL_SetRenderTarget(_renderer, _target);
        const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.Bytes(), shot.Pitch());
        SDL_SetRenderTarget(_renderer, nullptr);
        if (rc != 0) {
            error = std::string("cannot read the screen back (SDL: ") + SDL_GetError() + ")";
            return false;
        }
        // The window shows the screen as opaque whatever alpha the target holds, so the picture is
        // made opaque as well.
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) shot.At(x, y).a = 255;
        return WritePng(path, shot, error);
    }

    // Waits until the frame may end. The pacer works out the deadline, this method does the
    // waiting and then reports the real end with FrameEnded, which the next deadline is built on;
    // the two calls belong together in this order. A target rate of zero or less means no wait.
    void PaceFrame(int targetFrameRate) override {
        const Uint64 now = SDL_GetPerformanceCounter();
        // When presenting waited for the display's refresh a good part of a frame, the
        // refresh paces the game; otherwise the clock does (vsync asked for but not given,
        // or a display at another rate).
        const double period = targetFrameRate > 0 ? _frequency / double(targetFrameRate) : 0.0;
        // Both conditions must hold. At 60 frames per second the period is 16.7 ms, so presenting
        // must take at least 3.3 ms on average and at least 12.5 ms must have passed since the
        // last frame ended. The second test keeps a present that returned early from letting a
        // frame through too soon.
        const bool refreshHeld = _vsync && period > 0.0 && _presentSeconds * _frequency >= 0.2 * period &&
                                 double(now - _lastPaced) >= 0.75 * period;
        const Uint64 deadline = _pacer.Deadline(now, _frequency, targetFrameRate, refreshHeld);
        for (;;) {
            const Uint64 t = SDL_GetPerformanceCounter();
            if (t >= deadline) break;
            const double remaining = double(deadline - t) / _frequency;
            // A sleep can overrun, so it stops about 1 ms short and the loop reads the clock for
            // the rest: with 10.5 ms left it sleeps 9 ms. Within the last 2 ms it does not sleep
            // at all.
            if (remaining > 0.002) SDL_Delay(Uint32((remaining - 0.001) * 1000.0));  // then spin the last bit
        }
        _lastPaced = SDL_GetPerformanceCounter();
        _pacer.FrameEnded(_lastPaced);
    }

    // Valid once Create has succeeded, which sets _audio to either the mixer or a silent device.
    AudioDevice& Audio() override { return *_audio; }

    // The sprites are painted in the background from here on and become textures as they
    // come: each frame takes those that are ready, and a sprite drawn before its turn is
    // painted (or waited for) there and then. Once every sprite is here the library's own
    // copies of the pixels are freed.
    void LoadSprites(SpriteLibrary& library) override {
        // Has to run before _library is replaced, because the names still pending belong to the
        // old library and are painted by it.
        LoadAllPending();  // a library before this one finishes first
        _library = &library;
        for (const std::string& name : library.Names()) {
            if (!_canvas) {
                auto it = _sprites.find(name);  // a sprite of the same name is replaced
                if (it != _sprites.end()) {
                    // The old texture goes at once, so that FindSprite no longer finds it and
                    // turns to the pending sprite of the new library.
                    SDL_DestroyTexture(it->second.texture);
                    _sprites.erase(it);
                }
            }
            _pendingSprites.insert(name);
        }
        library.PaintInBackground();
        LoadPainted();
    }
    const TextMetrics& Metrics() const override { return *_text; }

    // --- SdlPlatformInfo -------------------------------------------------------------------
    std::string RendererName() const override { return _rendererName; }
    bool IsSoftwareRenderer() const override { return _software; }
    bool VsyncActive() const override { return _vsync; }
    bool SoundActive() const override { return _soundActive; }
    // Pending sprites are included, so the number covers sprites that are still being painted in
    // the background.
    int LoadedSpriteCount() const override {
        return int(_canvas ? _canvas->SpriteCount() : _sprites.size()) + int(_pendingSprites.size());
    }
    size_t CachedTextCount() const override { return _text->CachedCount(); }

    // Goes from window units to output pixels and then back through the letterbox. In a 540 x 960
    // window with a 1080 x 1920 output, the point (270, 480) is output pixel (540, 960).
    Vec2 WindowToLogical(Vec2 p) const override {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GetRendererOutputSize(_renderer, &ow, &oh);
        // A window without a size would divide by zero; the origin is returned instead.
        if (ww <= 0 || wh <= 0) return {};
        const Vec2 output{p.x * float(ow) / float(ww), p.y * float(oh) / float(wh)};
        return OutputToLogical(output, LetterboxViewport(float(ow), float(oh)));
    }

private:
    // The size in pixels is kept beside the texture because DrawNineSlice cuts its source
    // rectangles from it. The texture is owned by _sprites and destroyed by hand, when the sprite
    // is replaced or the platform ends.
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    // Makes one pending sprite drawable, painting it now if it is not painted yet.
    void LoadSprite(const std::string& name, const Image* img) {
        // A null or empty image stores nothing, but the name still leaves the pending set below.
        // Otherwise LoadAllPending would never finish; a later draw of the sprite reports it as
        // missing.
        if (img && !img->Empty()) {
            if (_canvas) {
                _canvas->AddSprite(name, *img);
            } else if (SDL_Texture* tex = MakeTexture(*img)) {
                _sprites[name] = {tex, img->Width(), img->Height()};
            } else {
                _warn("korvane: cannot make a texture for sprite " + name + " (SDL: " + SDL_GetError() + ")");
            }
        }
        _pendingSprites.erase(name);
        // When the last pending sprite is done, the library's pixels are released and the pointer
        // is dropped. From then on _library is null, so code that uses it has to check
        // _pendingSprites first.
        if (_pendingSprites.empty() && _library) {
            _library->ReleasePixels();  // all on the platform now
            _library = nullptr;
            // Swapping with an empty vector gives the memory back, which clear() would not do.
            std::vector<uint8_t>().swap(_converted);
        }
    }

    // Takes the pending sprites that are painted already, without waiting.
    void LoadPainted() {
        // Besides saving work, this keeps the null _library of a finished load from being used.
        if (_pendingSprites.empty()) return;
        // The names are collected first because LoadSprite erases from the set, which must not
        // happen while it is being walked.
        std::vector<std::string> ready;
        for (const std::string& name : _pendingSprites)
            if (_library->Pixels(name)) ready.push_back(name);
        for (const std::string& name : ready) LoadSprite(name, _library->Pixels(name));
    }

    void LoadAllPending() {
        while (!_pendingSprites.empty()) {
            // A copy, not a reference: LoadSprite erases this very element and would otherwise be
            // left with a name that is gone.
            const std::string name = *_pendingSprites.begin();
            LoadSprite(name, _library->Paint(name));
        }
    }

    // A sprite by name, loaded now if it is still pending; null when there is none.
    const SpriteTexture* FindSprite(const std::string& name) {
        // Looks among the finished textures first, so a sprite costs one lookup once it is loaded.
        auto it = _sprites.find(name);
        if (it != _sprites.end()) return &it->second;
        if (!_pendingSprites.count(name)) return nullptr;
        LoadSprite(name, _library->Paint(name));
        // Looked up again because loading may have stored nothing, when the image was empty or the
        // texture could not be made.
        it = _sprites.find(name);
        return it == _sprites.end() ? nullptr : &it->second;
    }

    // Textures share the screen's pixel format so the software renderer can use its fast blitters.
    SDL_Texture* MakeTexture(const Image& img) {
        SDL_Texture* tex = SDL_CreateTexture(_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, img.Width(), img.Height());
        if (!tex) return nullptr;
        // The conversion buffer is shared by successive sprites to save allocations. Both formats
        // use four bytes a pixel, so the image's pitch fits source and result alike.
        _converted.resize(img.ByteSize());
        SDL_ConvertPixels(img.Width(), img.Height(), SDL_PIXELFORMAT_RGBA32, img.Bytes(), img.Pitch(), kPixelFormat,
                          _converted.data(), img.Pitch());
        SDL_UpdateTexture(tex, nullptr, _converted.data(), img.Pitch());
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    }

    // Applies a command's clip rectangle; one without width or height means no clipping. The last
    // rectangle is remembered, so a run of commands with the same clip sets it once.
    void SetClip(const Rect& clip) {
        const bool want = clip.w > 0.f && clip.h > 0.f;
        if (!want) {
            if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
            _clipOn = false;
            return;
        }
        // Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 20.2 ends
        // at 30.6, which gives left 10, right 31 and width 21.
        const SDL_Rect r{int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.x + clip.w)) - int(std::floor(clip.x)),
                         int(std::ceil(clip.y + clip.h)) - int(std::floor(clip.y))};
        if (_clipOn && r.x == _clip.x && r.y == _clip.y && r.w == _clip.w && r.h == _clip.h) return;
        SDL_RenderSetClipRect(_renderer, &r);
        _clip = r;
        _clipOn = true;
    }

    // Colour, alpha and blend mode stay on a texture after drawing, and commands share textures,
    // so all three are set before each use and nothing carries over from the previous command.
    static void Tint(SDL_Texture* tex, Color c, DrawBlend blend) {
        SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(tex, ToByte(c.a));
        SDL_SetTextureBlendMode(tex, blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }

    void Draw(const DrawCmd& c) {
        // An invisible command ends here, before its sprite is looked up, so it neither forces a
        // pending sprite to be painted nor warns about a missing one.
        if (c.color.a <= 0.f) return;
        SetClip(c.clip);
        switch (c.kind) {
            case DrawKind::Sprite: DrawSprite(c); break;
            case DrawKind::FillRect: DrawRect(c); break;
            case DrawKind::Text: DrawText(c); break;
        }
    }

    // The ways of drawing exclude one another, in this order: a partial radial fill wins over
    // slicing, and slicing applies only without rotation or flip. A sliced sprite that is rotated
    // or flipped is stretched as a whole.
    void DrawSprite(const DrawCmd& c) {
        const SpriteTexture* found = FindSprite(c.texture);
        if (!found) {
            WarnMissing(c.texture);
            return;
        }
        const SpriteTexture& s = *found;
        Tint(s.texture, c.color, c.blend);
        if (c.radialFill < 1.f) {
            DrawRadial(s, c);
            return;
        }
        if (c.slice > 0.f && c.rotationDeg == 0.f && c.flip == 0) {
            DrawNineSlice(s, c);
            return;
        }
        const SDL_FRect dst = DestRect(c);
        // Bit 1 mirrors left to right and bit 2 top to bottom, so 3 does both.
        const int flip = ((c.flip & 1) ? SDL_FLIP_HORIZONTAL : 0) | ((c.flip & 2) ? SDL_FLIP_VERTICAL : 0);
        if (c.rotationDeg == 0.f && flip == 0)
            SDL_RenderCopyF(_renderer, s.texture, nullptr, &dst);
        else
            SDL_RenderCopyExF(_renderer, s.texture, nullptr, &dst, double(c.rotationDeg), nullptr, SDL_RendererFlip(flip));
    }

    // A pie of the sprite: a triangle fan from the centre along the rectangle's edge,
    // clockwise from 12 o'clock (no rotation).
    void DrawRadial(const SpriteTexture& s, const DrawCmd& c) {
        const float fill = std::clamp(c.radialFill, 0.f, 1.f);
        if (fill <= 0.f) return;
        const SDL_FRect d = DestRect(c);
        // The tint travels in the vertices because SDL_RenderGeometry ignores a texture's colour
        // and alpha modulation. The blend mode set by Tint still applies.
        const SDL_Color col{ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)};
        auto vertex = [&](float u, float v) {  // u, v in 0..1 over the rectangle
            return SDL_Vertex{{d.x + u * d.w, d.y + v * d.h}, col, {u, v}};
        };
        // Points on the unit square's edge by clockwise angle (0 = top centre).
        auto edge = [](float turn) {
            // Takes a direction and scales it until its longer part reaches the edge, 0.5 from the
            // centre. For a turn of 0.125, dx is 0.707 and dy -0.707, so k is 0.707 and the point
            // is (1, 0), the top right corner. The cosine is negated because y grows downwards.
            const float a = turn * 6.2831853f;
            const float dx = std::sin(a), dy = -std::cos(a);
            const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return std::pair<float, float>{0.5f + dx * k, 0.5f + dy * k};
        };
        std::vector<SDL_Vertex> verts;
        // The turns at which the edge passes a corner. The fan needs a point at each corner it
        // passes, or a triangle would cut that corner off. A fill of 0.5 gives three triangles: 0
        // to 0.125, 0.125 to 0.375 and 0.375 to 0.5.
        const float corners[] = {0.125f, 0.375f, 0.625f, 0.875f};
        float from = 0.f;
        auto addTriangle = [&](float a, float b) {
            auto [ua, va] = edge(a);
            auto [ub, vb] = edge(b);
            verts.push_back(vertex(0.5f, 0.5f));
            verts.push_back(vertex(ua, va));
            verts.push_back(vertex(ub, vb));
        };
        for (float corner : corners) {
            // Stopping at equality too avoids a last triangle without area when the fill ends
            // exactly on a corner.
            if (corner >= fill) break;
            addTriangle(from, corner);
            from = corner;
        }
        addTriangle(from, fill);
        SDL_RenderGeometry(_renderer, s.texture, verts.data(), int(verts.size()), nullptr, 0);
    }

    // Draws the sprite as a 3 x 3 grid: corners keep their size, edges stretch along one direction
    // and the centre along both. With slice 40, a sprite 100 wide drawn 300 wide is cut at 40 and
    // 60 and placed at 40 and 260, so its middle 20 pixels fill 220.
    void DrawNineSlice(const SpriteTexture& s, const DrawCmd& c) {
        const SDL_FRect d = DestRect(c);
        // The border is limited to half the sprite in the source and, separately, to half the
        // rectangle in the target, so opposite borders never overlap.
        const int b = std::min({int(c.slice), s.width / 2, s.height / 2});
        const float bx = std::min(c.slice, d.w * 0.5f), by = std::min(c.slice, d.h * 0.5f);
        const int sx[4] = {0, b, s.width - b, s.width};
        const int sy[4] = {0, b, s.height - b, s.height};
        const float dx[4] = {d.x, d.x + bx, d.x + d.w - bx, d.x + d.w};
        const float dy[4] = {d.y, d.y + by, d.y + d.h - by, d.y + d.h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                // Limited borders can leave no middle: a rectangle 60 wide with slice 40 has two
                // borders of 30 and nothing between, so that column is skipped.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0.f || dst.h <= 0.f) continue;
                SDL_RenderCopyF(_renderer, s.texture, &src, &dst);
            }
    }

    void DrawRect(const DrawCmd& c) {
        const SDL_FRect dst = DestRect(c);
        // SDL's rectangle fill cannot rotate, so a turned rectangle is drawn as the stretched
        // white texture.
        if (c.rotationDeg != 0.f && _white) {
            Tint(_white, c.color, c.blend);
            SDL_RenderCopyExF(_renderer, _white, nullptr, &dst, double(c.rotationDeg), nullptr, SDL_FLIP_NONE);
            return;
        }
        SDL_SetRenderDrawBlendMode(_renderer, c.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a));
        SDL_RenderFillRectF(_renderer, &dst);
    }

    // Text is drawn at the size it was rendered, not stretched to the command's rectangle, and
    // with normal alpha blending whatever the command's blend says.
    void DrawText(const DrawCmd& c) {
        const SdlText::Texture t = _text->Get(c.text, c.fontSize, c.bold, c.align);
        if (!t.texture) return;
        Tint(t.texture, c.color, DrawBlend::Alpha);
        float x = 0.f, y = 0.f;
        // The position comes from the software canvas's own function, so text placement follows
        // one rule for both ways of drawing.
        SoftwareCanvas::TextPosition(c, t.width, t.height, x, y);
        const SDL_FRect dst{x, y, float(t.width), float(t.height)};
        if (c.rotationDeg == 0.f)
            SDL_RenderCopyF(_renderer, t.texture, nullptr, &dst);
        else
            SDL_RenderCopyExF(_renderer, t.texture, nullptr, &dst, double(c.rotationDeg), nullptr, SDL_FLIP_NONE);
    }

    void Push(RawInput& out, RawPointerEvent::Kind kind, int finger, Vec2 p) {
        out.pointers.push_back({kind, finger, p});
    }

    // SDL gives touch positions as fractions of the window, so they are scaled to window units and
    // then take the same path as the mouse: 0.5 across a window 540 wide is 270.
    Vec2 TouchToLogical(float nx, float ny) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        return WindowToLogical({nx * float(ww), ny * float(wh)});
    }

    // Touch fingers get the smallest free id from 1 up; the mouse is always finger 0.
    int FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        for (const Finger& f : _fingers)
            if (f.touch == touch && f.finger == finger) return f.id;
        // Real touch ids start at 1, so 0 can tell the caller that the finger is unknown.
        if (!create) return 0;
        int id = 1;
        while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
        _fingers.push_back({touch, finger, id});
        return id;
    }
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
        std::erase_if(_fingers, [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
    }

    // Losing focus ends every press: the matching releases would never arrive.
    void CancelAll(RawInput& out) {
        if (_mouseDown) out.pointers.push_back({RawPointerEvent::Kind::Cancel, 0, {}});
        // Forgetting the presses here is what makes PollInput ignore their later moves and
        // releases.
        _mouseDown = false;
        for (const Finger& f : _fingers) out.pointers.push_back({RawPointerEvent::Kind::Cancel, f.id, {}});
        _fingers.clear();
    }

    // A finger that is down now. The touch device and SDL's finger id identify it together; id is
    // the small number the game sees, held until release or cancel.
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    std::function<void(const std::string&)> _warn;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    SDL_Texture* _white = nullptr;
    std::string _rendererName;
    bool _software = false;
    bool _vsync = false;
    bool _soundActive = false;
    std::unique_ptr<SdlText> _text;
    std::unique_ptr<AudioDevice> _audio;
    std::unordered_map<std::string, SpriteTexture> _sprites;
    // Sprites of _library not on the platform yet (painted in the background meanwhile).
    SpriteLibrary* _library = nullptr;
    std::unordered_set<std::string> _pendingSprites;
    std::vector<uint8_t> _converted;
    // Names WarnMissing has already reported.
    std::unordered_set<std::string> _missing;
    // Without a graphics card the frame is drawn by the CPU on several threads into
    // _canvas and shown through one streaming texture (SDL's own software drawing is far
    // slower at this screen size).
    std::unique_ptr<SoftwareCanvas> _canvas;
    // Kept between frames so that sorting the commands does not allocate each time.
    std::vector<uint64_t> _order;
    SDL_Rect _clip{};
    bool _clipOn = false;
    bool _mouseDown = false;
    std::vector<Finger> _fingers;
    double _frequency = 1.0;
    FramePacer _pacer;
    // Counter value at the end of the last paced frame, from which PaceFrame measures how long
    // this one took.
    Uint64 _lastPaced = 0;
    double _presentSeconds = 0.0;  // how long presenting takes, averaged
    uint64_t _framesDrawn = 0;
};

}  // namespace

// Returns null with the reason in error when Create fails; the half-built platform is destroyed on
// the way out, which closes whatever it had opened.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options, std::string& error) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->Create(options, error)) return nullptr;
    return platform;
}

}  // namespace eng
