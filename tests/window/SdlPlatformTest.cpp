// The real window under a display (Xvfb in CI): drawing, screenshots, input mapping,
// text measuring and sound. Without a display the tests draw through SDL's offscreen
// driver instead, so they still check everything but the X11 window itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Paint.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/WindowShots.h"

// Checks the SDL platform from outside: most tests open one, feed it draw lists, SDL events or
// sound clips, and look at the saved picture, the polled input or the counters of SdlPlatformInfo.
// Sprites have to be loaded before the frame that draws them, and a frame has to be rendered
// before a screenshot can be saved. The environment is shared by the whole process, so a test that
// changes the audio driver puts it back at once. The last test starts the game as a child process
// with an edited copy of the environment, which is what this declaration is for.
extern char** environ;

namespace eng {
namespace {

// The pictures are deleted once checked unless KORVANE_SHOT_DIR keeps them.
using testsupport::KeepShots;

// Shared setup for tests that open a platform. The platform's warning callback points back at the
// fixture, so a platform must not outlive it; the tests keep theirs in locals of the test body,
// which end first.
class SdlWindow : public ::testing::Test {
protected:
    // Has to come before Open, because SDL picks its video driver when it is initialised.
    void SetUp() override {
        testsupport::UseOffscreenSdlWithoutDisplay();
    }

    // Replaces any warn callback in the options with one that fills the warnings list. A failed
    // creation is only recorded here, since ASSERT macros cannot be used in a function that
    // returns a value, so callers assert the pointer themselves before using it.
    std::unique_ptr<Platform> Open(SdlOptions options = {}) {
        options.warn = [this](const std::string& line) { warnings.push_back(line); };
        std::string error;
        auto platform = CreateSdlPlatform(options, error);
        EXPECT_TRUE(platform) << error;
        return platform;
    }

    // The cast is to a reference, so a platform without this interface throws std::bad_cast
    // instead of yielding null.
    static SdlPlatformInfo& Info(Platform& p) { return dynamic_cast<SdlPlatformInfo&>(p); }

    // Starts empty in each test, because GoogleTest builds a new fixture for each one, and gathers
    // the lines of all platforms opened within it.
    std::vector<std::string> warnings;
};

// Two painted sprites: a disc with an off-centre gradient, which makes rotation visible and yields
// many colours, and a translucent panel with rounded corners for nine-slice drawing.
SpriteLibrary SmallLibrary() {
    SpriteLibrary lib;
    lib.Register("disc", 64, 64, [](Image& img) {
        FillCircle(img, {32, 32}, 28, Paint::Radial({24, 24}, 40, Color::FromRGB(0xFFE070), Color::FromRGB(0xD04010)));
    });
    lib.Register("panel", 64, 64, [](Image& img) {
        FillRoundedRect(img, {2, 2, 60, 60}, 16, Color(0.1f, 0.2f, 0.4f, 0.8f));
        StrokeRoundedRect(img, {2, 2, 60, 60}, 16, 3, Color::FromRGB(0x80E0FF));
    });
    return lib;
}

// Fills in the common fields only. Slice, rotation, blend, flip and radial fill keep their
// defaults until the caller sets them on the returned command.
DrawCmd Sprite(const char* name, Vec2 c, Vec2 size, Color tint = Color::White(), int sortKey = 0) {
    DrawCmd d;
    d.kind = DrawKind::Sprite;
    d.texture = name;
    d.center = c;
    d.size = size;
    d.color = tint;
    d.sortKey = sortKey;
    return d;
}

DrawCmd Rect_(Vec2 c, Vec2 size, Color color, int sortKey = 0) {
    DrawCmd d;
    d.kind = DrawKind::FillRect;
    d.center = c;
    d.size = size;
    d.color = color;
    d.sortKey = sortKey;
    return d;
}

// The position is the centre of the text box, not of the words: the default box, 800 wide and
// centred on x = 540, spans 140 to 940. The sort key of 10 is higher than that of any sprite or
// rectangle in these tests.
DrawCmd Text(const std::string& text, Vec2 c, int fontSize, Color color, int align = 0, Vec2 box = {800, 100}) {
    DrawCmd d;
    d.kind = DrawKind::Text;
    d.text = text;
    d.center = c;
    d.size = box;
    d.fontSize = fontSize;
    d.color = color;
    d.align = align;
    d.sortKey = 10;
    return d;
}

// Takes the picture through a PNG file and hands back the decoded pixels, so the file can go at
// once. Unless pictures are kept, the whole shot folder is removed, not just this file. Errors are
// recorded without stopping the test.
Image Screenshot(Platform& p, const std::string& name) {
    std::string error;
    const std::string path = (testsupport::ShotFolder() / name).string();
    EXPECT_TRUE(p.SaveScreenshot(path, error)) << error;
    Image img;
    EXPECT_TRUE(ReadPng(path, img, error)) << error;
    if (!KeepShots()) std::filesystem::remove_all(testsupport::ShotFolder());
    return img;
}

TEST_F(SdlWindow, DrawsSpritesRectsAndTextIntoALogicalScreenshot) {
    auto p = Open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->IsHeadless());
    SpriteLibrary lib = SmallLibrary();
    p->LoadSprites(lib);
    EXPECT_EQ(Info(*p).LoadedSpriteCount(), 2);

    std::string error;
    EXPECT_FALSE(p->SaveScreenshot((testsupport::ShotFolder() / "none.png").string(), error));  // nothing drawn yet

    DrawList list;
    // Three identical frames, so that a warning repeated per frame would show up in the count at
    // the end.
    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        list.Add(Rect_({540, 960}, {1080, 1920}, Color::FromRGB(0x0A1030), -100));
        DrawCmd panel = Sprite("panel", {540, 1400}, {900, 500}, Color::White(), 1);
        // The corners end 18 pixels in (inset 2 plus radius 16), so a slice of 24 holds them whole
        // and only the straight parts stretch.
        panel.slice = 24;
        list.Add(panel);
        for (int i = 0; i < 8; ++i) {
            DrawCmd s = Sprite("disc", {120.f + 120.f * float(i), 300.f}, {100, 100}, Color::White(), 2);
            s.rotationDeg = 20.f * float(i);
            if (i % 2) s.blend = DrawBlend::Additive;
            list.Add(s);
        }
        list.Add(Rect_({540, 700}, {600, 40}, Color(0.2f, 0.9f, 0.4f, 1.f), 3));
        list.Add(Text("KORVANE", {540, 1000}, 120, Color::FromRGB(0xFFD040), 0));
        list.Add(Text("Gold 1,250", {540, 1300}, 48, Color::White(), -1));
        list.Add(Text("Energy\n20 / 30", {540, 1450}, 48, Color::FromRGB(0x80E0FF), 1));
        // Clipped: only the left half of this bar may show.
        DrawCmd clipped = Rect_({540, 1800}, {800, 60}, Color(1, 0, 0, 1), 4);
        // The bar spans x 140 to 940 and the clip x 140 to 540. The checks below read x = 300
        // inside the clip and x = 800 outside it.
        clipped.clip = {140, 1700, 400, 200};
        list.Add(clipped);
        list.Add(Sprite("no_such_sprite", {10, 10}, {10, 10}));
        RawInput input;
        p->PollInput(input);
        p->Render(list);
        p->PaceFrame(60);
    }
    const Image shot = Screenshot(*p, "frame.png");
    // The picture has the logical size, although the default window is only half as wide and high.
    ASSERT_EQ(shot.Width(), 1080);
    ASSERT_EQ(shot.Height(), 1920);
    std::set<uint32_t> colours;
    // Flat fills alone would give a handful of colours. Passing 200 takes the gradients, blending
    // and smoothed edges as well.
    for (int y = 0; y < shot.Height(); y += 3)
        for (int x = 0; x < shot.Width(); x += 3) {
            const Rgba8 c = shot.At(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u);
    // The background, the bar and the clip landed where they were drawn.
    EXPECT_EQ(shot.At(20, 1900), (Rgba8{0x0A, 0x10, 0x30, 255}));
    // Green 0.9 is about 229 of 255, so 200 leaves room for rounding. Outside the clip, red should
    // be the background's 10.
    EXPECT_GT(shot.At(540, 700).g, 200);
    EXPECT_GT(shot.At(300, 1800).r, 240);
    EXPECT_LT(shot.At(800, 1800).r, 60);
    // Text drew something bright where the title is.
    int bright = 0;
    // Counts bright columns along one row through the title. The background's red is 10, so only
    // the yellow letters can pass 200.
    for (int x = 300; x < 780; ++x) bright += shot.At(x, 1000).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 40);
    // One warning for the unknown sprite, not one per frame.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no_such_sprite") != std::string::npos; }),
              1);
}

// Draws one list with both renderers and compares the pictures pixel by pixel. The list mixes the
// features that the two could easily handle differently: scaling, rotation, tints, both blend
// modes, slicing, mirroring, partial discs and text.
TEST_F(SdlWindow, CpuAndGraphicsCardDrawAlike) {
    DrawList list;
    list.Add(Rect_({540, 960}, {1080, 1920}, Color::FromRGB(0x0A1030), -100));
    DrawCmd panel = Sprite("panel", {540, 1300}, {800, 400}, Color::White(), 1);
    panel.slice = 24;
    list.Add(panel);
    for (int i = 0; i < 12; ++i) {
        // Position, size, tint and opacity all change with i. The last disc, i = 11, sits at (970,
        // 707), is 159 wide and has an opacity of 0.56.
        DrawCmd s = Sprite("disc", {90.f + 80.f * float(i), 300.f + 37.f * float(i)}, {60.f + 9.f * float(i), 60.f + 9.f * float(i)},
                           Color(1.f, 1.f - 0.05f * float(i), 1.f, 1.f - 0.04f * float(i)), 2);
        s.rotationDeg = 31.f * float(i);
        s.blend = i % 3 == 0 ? DrawBlend::Additive : DrawBlend::Alpha;
        list.Add(s);
    }
    DrawCmd tilted = Rect_({540, 900}, {500, 30}, Color(0.2f, 0.9f, 0.4f, 0.8f), 3);
    tilted.rotationDeg = 10.f;
    list.Add(tilted);
    list.Add(Text("Level Up!", {540, 1250}, 72, Color::FromRGB(0xFFD040)));
    list.Add(Text("Gold 1,250", {540, 1380}, 40, Color::White(), -1));
    DrawCmd mirrored = Sprite("panel", {200, 1700}, {200, 120}, Color::White(), 4);
    mirrored.flip = 3;
    list.Add(mirrored);
    DrawCmd pie = Sprite("disc", {800, 1700}, {240, 240}, Color::White(), 4);
    pie.radialFill = 0.6f;
    list.Add(pie);

    Image shots[2];
    // Each platform is closed at the end of its round, before the next one opens. Index 0 holds
    // the graphics card's picture and index 1 the CPU's.
    for (int cpu = 0; cpu < 2; ++cpu) {
        SdlOptions o;
        o.renderer = cpu == 1 ? SdlOptions::Renderer::Cpu : SdlOptions::Renderer::Card;
        auto p = Open(o);
        ASSERT_TRUE(p);
        SpriteLibrary lib = SmallLibrary();
        p->LoadSprites(lib);
        p->Render(list);
        shots[cpu] = Screenshot(*p, cpu ? "alike_cpu.png" : "alike.png");
    }
    double total = 0;
    size_t far = 0;
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            const Rgba8 a = shots[0].At(x, y), b = shots[1].At(x, y);
            // The difference of a pixel is that of its worst channel: (10, 20, 30) against (12,
            // 20, 25) counts as 5.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            far += d > 48 ? 1 : 0;
        }
    EXPECT_LT(total / (1080.0 * 1920.0), 0.6);  // on average they agree to within a level
    // 2000 pixels are about 0.1 % of the picture. The average alone would hide a small sprite that
    // is drawn wrongly.
    EXPECT_LT(far, size_t(2000)) << "pixels that differ a lot (a few edge pixels may)";
}

TEST_F(SdlWindow, TextTexturesAreCachedAndTintedNotRerendered) {
    for (auto renderer : {SdlOptions::Renderer::Card, SdlOptions::Renderer::Cpu}) {
        SCOPED_TRACE(renderer == SdlOptions::Renderer::Cpu ? "CPU canvas" : "card");
        SdlOptions o;
        o.renderer = renderer;
        auto p = Open(o);
        ASSERT_TRUE(p);
        DrawList list;
        // Ten tints and two alignments of one string at one size must share a single texture, so
        // neither colour nor alignment may be part of the cache key.
        for (int frame = 0; frame < 10; ++frame) {
            list.Clear();
            list.Add(Text("Battle", {540, 500}, 60, Color(float(frame) / 10.f, 1.f, 0.5f, 1.f)));
            list.Add(Text("Battle", {540, 700}, 60, Color(1, 0, 0, 1), 1));  // same texture, other colour
            p->Render(list);
        }
        EXPECT_EQ(Info(*p).CachedTextCount(), 1u);
        // More texts in one frame than the cache holds: the first ones leave the cache
        // while the frame still draws them.
        list.Clear();
        // 500 different strings in rows of 20 exceed the limit of 384, so textures have to be
        // evicted within the frame. Rendering twice also covers a frame that starts with a full
        // cache.
        for (int i = 0; i < 500; ++i)
            list.Add(Text(std::to_string(i), {float(40 + (i % 20) * 50), float(40 + (i / 20) * 70)}, 30, Color::White()));
        p->Render(list);
        p->Render(list);
        EXPECT_LE(Info(*p).CachedTextCount(), 384u);  // bounded
        const Image shot = Screenshot(*p, "many_texts.png");
        size_t lit = 0;
        // Only lit pixels count here. The 500 numbers have 1390 digits between them, so 5000 asks
        // for fewer than four bright pixels per digit.
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) lit += shot.At(x, y).r > 200;
        EXPECT_GT(lit, 5000u);  // the numbers are drawn
    }
}

TEST_F(SdlWindow, MeasuresTextWithTheRealFontCloseToTheHeadlessTable) {
    auto p = Open();
    ASSERT_TRUE(p);
    const TextMetrics& real = p->Metrics();
    for (const char* text : {"Hello World 123", "VICTORY", "Would you like to buy Skill Point?"})
        for (bool bold : {false, true}) {
            const Vec2 a = real.Measure(text, 40, bold), b = DefaultTextMetrics().Measure(text, 40, bold);
            // Layout computed headless has to hold in the window too. The widths may differ by 4 %
            // plus 2 pixels: 14 for a text 300 wide.
            EXPECT_NEAR(a.x, b.x, 0.04f * a.x + 2.f) << text;
            EXPECT_NEAR(a.y, b.y, 2.f) << text;
        }
    EXPECT_GT(real.Measure("A\nB", 40, false).y, 1.9f * real.LineHeight(40, false));
}

TEST_F(SdlWindow, MouseIsFingerZeroTouchesFollowAndEscapeIsBack) {
    auto p = Open();
    ASSERT_TRUE(p);
    SdlPlatformInfo& info = Info(*p);
    // The default 540 x 960 window shows the logical screen at half size.
    const Vec2 centre = info.WindowToLogical({270, 480});
    EXPECT_NEAR(centre.x, 540.f, 2.f);
    EXPECT_NEAR(centre.y, 960.f, 2.f);

    // Empties the queue of whatever opening the window put there, since the events below are
    // counted exactly.
    RawInput drain;
    p->PollInput(drain);

    // Motion and button data are different members of SDL's event union, hence the two branches.
    // The motion state claims a held left button even for the first move, so that move is dropped
    // only if the platform goes by the presses it has received.
    auto pushMouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x; e.motion.y = y; e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x; e.button.y = y; e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    };
    // SDL gives touch positions as fractions of the window, so (0.5, 0.25) is (540, 480) on the
    // logical screen.
    auto pushFinger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    pushMouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: ignored
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    pushMouse(SDL_MOUSEMOTION, 110, 220);
    pushFinger(SDL_FINGERDOWN, 555, 0.5f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 556, 0.1f, 0.1f);
    pushFinger(SDL_FINGERUP, 555, 0.5f, 0.25f);
    // Finger ids are the lowest free number above the mouse's 0. Touch 555 gets 1 and 556 gets 2;
    // lifting 555 frees 1, which 557 then takes.
    pushFinger(SDL_FINGERDOWN, 557, 0.9f, 0.9f);  // reuses the freed id
    pushMouse(SDL_MOUSEBUTTONUP, 120, 240);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);

    RawInput in;
    p->PollInput(in);
    using K = RawPointerEvent::Kind;
    struct Expect {
        K kind;
        int finger;
        Vec2 at;
    };
    // Seven entries for eight pushed pointer events, in the order they were pushed, because the
    // unpressed move leaves no trace. Mouse positions are doubled: (100, 200) in the window is
    // (200, 400) here.
    const Expect expected[] = {
        {K::Down, 0, {200, 400}}, {K::Move, 0, {220, 440}}, {K::Down, 1, {540, 480}}, {K::Down, 2, {108, 192}},
        {K::Up, 1, {540, 480}},   {K::Down, 1, {972, 1728}}, {K::Up, 0, {240, 480}},
    };
    // Has to stop the test on a mismatch, because the loop indexes the expected array by the size
    // of the received list.
    ASSERT_EQ(in.pointers.size(), std::size(expected));
    for (size_t i = 0; i < in.pointers.size(); ++i) {
        EXPECT_EQ(in.pointers[i].kind, expected[i].kind) << i;
        EXPECT_EQ(in.pointers[i].fingerId, expected[i].finger) << i;
        EXPECT_NEAR(in.pointers[i].position.x, expected[i].at.x, 2.f) << i;
        EXPECT_NEAR(in.pointers[i].position.y, expected[i].at.y, 2.f) << i;
    }
    EXPECT_TRUE(in.backPressed);
    EXPECT_FALSE(in.quitRequested);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RawInput closing;
    p->PollInput(closing);
    EXPECT_TRUE(closing.quitRequested);
}

TEST_F(SdlWindow, SoundChannelsPlayStopAndGrow) {
    auto p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Info(*p).SoundActive()) << "SDL_AUDIODRIVER=dummy should open";
    AudioDevice& audio = p->Audio();
    AudioClipData clip;
    clip.name = "beep";
    // Two interleaved channels at 44100 samples a second, hence the factor of 2.
    clip.samples.assign(44100 * 2, 1000);  // one second
    const int id = audio.RegisterClip(clip);
    std::vector<int> channels;
    // Channel numbers count up from 0, so the fortieth is 39.
    for (int i = 0; i < 40; ++i) channels.push_back(audio.OpenChannel());  // past the first allocation
    EXPECT_EQ(channels.back(), 39);
    // Looped, so the clip cannot run out before the checks and only Stop can end it.
    audio.Play(channels.back(), id, 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(channels.back()));
    audio.SetVolume(channels.back(), 2.f);
    audio.Stop(channels.back());
    EXPECT_FALSE(audio.IsPlaying(channels.back()));
    audio.Play(channels[0], 99, 1.f, false);  // unknown clip: nothing
    EXPECT_FALSE(audio.IsPlaying(channels[0]));
    // A channel that was never opened reads as silent; asking about it must not fail.
    EXPECT_FALSE(audio.IsPlaying(1000));
}

TEST_F(SdlWindow, WithoutASoundDeviceChannelsKeepHeadlessTiming) {
    // SDL reads this variable when it opens the audio, so the bad name is needed only during Open.
    // It is restored before the first assertion, which could leave the test early and pass the bad
    // driver on to later tests.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto p = Open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(p);
    EXPECT_FALSE(Info(*p).SoundActive());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound"), std::string::npos);
    AudioDevice& audio = p->Audio();
    AudioClipData clip;
    clip.samples.assign(44100 * 2, 0);  // one second
    const int id = audio.RegisterClip(clip);
    const int ch = audio.OpenChannel();
    audio.Play(ch, id, 1.f, false);
    // With no device to consume samples, Advance moves playback along. After 0.6 s the one-second
    // clip still plays; after 1.2 s it has ended.
    audio.Advance(0.6f);
    EXPECT_TRUE(audio.IsPlaying(ch));
    audio.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying(ch));
}

TEST_F(SdlWindow, SoftwareRendererCanBeForcedAndDrawsTurnedSprites) {
    SdlOptions o;
    o.renderer = SdlOptions::Renderer::Cpu;
    o.hidden = true;
    auto p = Open(o);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Info(*p).IsSoftwareRenderer());
    EXPECT_EQ(Info(*p).RendererName(), "software");
    // Turned sprites come out turned (the software path draws them from turned copies).
    SpriteLibrary lib;
    lib.Register("bar", 64, 16, [](Image& img) { img.Fill(Color::White()); });
    p->LoadSprites(lib);
    DrawList list;
    // Three names for the same quarter turn, so negative angles and angles beyond a full circle
    // are covered too.
    for (float angle : {90.f, -270.f, 450.f}) {
        list.Clear();
        DrawCmd bar = Sprite("bar", {540, 960}, {128, 32});
        bar.rotationDeg = angle;
        list.Add(bar);
        p->Render(list);
        const Image shot = Screenshot(*p, "turned.png");
        // The bar is 128 x 32, reaching 64 from the centre along its length and 16 across. The
        // point 55 below the centre is covered only when the bar is turned, and the one 60 to the
        // right only when it is not.
        EXPECT_GT(shot.At(540, 1015).r, 200) << angle;  // along the turned bar
        EXPECT_LT(shot.At(600, 960).r, 30) << angle;    // where the unturned bar would be
    }
    list.Clear();
    DrawCmd tilted = Sprite("bar", {540, 960}, {128, 32});
    tilted.rotationDeg = 45.f;
    list.Add(tilted);
    p->Render(list);
    const Image diagonal = Screenshot(*p, "tilted.png");
    // Both points are about 49 from the centre, one along the tilted bar and one square to it.
    // Only a positive angle that turns clockwise on the screen, towards lower right, lights the
    // first and leaves the second dark.
    EXPECT_GT(diagonal.At(540 + 35, 960 + 35).r, 200);
    EXPECT_LT(diagonal.At(540 + 35, 960 - 35).r, 30);
}

// The game itself, started where no display exists, says so in one line and exits.
TEST(SdlWithoutDisplay, TheGameSaysSoInOneLine) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvane_no_display_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string err = (dir / "stderr.txt").string();
    std::vector<std::string> env;
    // Copies the environment without the variables that could lead SDL to a display or another
    // driver. The child gets the copy, so the test's own environment stays as it was. A result of
    // 0 from rfind with start 0 means that the string begins with the name.
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0)
            continue;
        env.push_back(v);
    }
    // Names a driver that needs a display, so that SDL cannot fall back on one that works without.
    env.push_back("SDL_VIDEODRIVER=x11");
    // These pointers lead into the strings of env, so env must not change from here until the
    // child has started. The list has to end with a null pointer.
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    // Arguments are passed as writable char pointers, so each one needs a named string that lives
    // through the spawn.
    std::string binary = KORVANE_BINARY, frames = "--frames", one = "1", dataDir = "--data-dir",
                saves = (dir / "saves").string();
    char* argv[] = {binary.data(), frames.data(), one.data(), dataDir.data(), saves.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error, descriptor 2, to a file that can be read once it has
    // exited.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code means something only after a normal exit, so an end by signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream file(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    // The failure message is built with a guard because back() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(lines[0].rfind("korvane: no display available (SDL: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("run with --headless"), std::string::npos) << lines[0];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
