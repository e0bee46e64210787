/*
 * Picks and runs the main loop of a run. The registry asks its modes in order and the first that
 * accepts the options gets the session; each mode here then steps the engine its own way: at a
 * fixed step into one picture, without a display, or in real time in a window. They call the
 * session's Finish once their loop is over, but not when the display fails to open.
 */
#include "app/modes.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/autoplay_mode.h"
#include "app/cli.h"
#include "app/frontend.h"
#include "app/session.h"
#include "platform/base/log.h"

namespace ws::app {

// The registry keeps ownership of the mode. Null means that none accepted, which can't happen once
// the window mode is added.
Mode* ModeRegistry::Select(const Options& options) const {
  for (auto& m : modes_)
    if (m->Selected(options)) return m.get();
  return nullptr;
}

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

class ScreenshotMode final : public Mode {
 public:
  std::string_view name() const override { return "screenshot"; }
  bool Selected(const Options& o) const override { return !o.screenshot.empty(); }
  int Run(Session& session) override {
    const Options& o = session.options();
    FrontendConfig config;
    config.display.width = o.width;
    config.display.height = o.height;
    config.display.offscreen = true;
    config.audio = false;
    config.overlay = o.debugOverlay;
    std::string error;
    auto frontend = Frontend::Open(session.engine(), config, &error);
    if (!frontend) {
      session.err() << "whistlestop: " << error << "\n";
      return 1;
    }
    // With a limit on the command line, ShouldStop alone ends the loop and the default count is
    // not used.
    const bool bounded = o.frames || o.seconds;
    const uint64_t frames = bounded ? 0 : kDefaultScreenshotFrames;
    while (!session.ShouldStop() && (bounded || session.framesRun() < frames)) {
      frontend->PumpEvents();
      session.engine().Step(kFrameSeconds);
      frontend->overlay().RecordFrame(kFrameSeconds);
    }
    // Only the last state is drawn, once, and the picture is saved from it without a Present.
    frontend->Draw();
    const bool saved = frontend->display().SavePng(o.screenshot, &error);
    // Comes before the check, so that the session is finished even if the picture couldn't be
    // saved.
    session.Finish();
    if (!saved) {
      session.err() << "whistlestop: " << error << "\n";
      return 1;
    }
    session.out() << "whistlestop: wrote " << o.screenshot << " after " << session.framesRun() << " frames\n";
    return 0;
  }
};

class HeadlessMode final : public Mode {
 public:
  std::string_view name() const override { return "headless"; }
  bool Selected(const Options& o) const override { return o.headless; }
  int Run(Session& session) override {
    const auto begin = std::chrono::steady_clock::now();
    const uint64_t frames = session.RunHeadless();
    session.Finish();
    // Taken after Finish, so the time reported includes finishing the session.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    session.out() << "whistlestop: ran " << frames << " frames headless, " << session.secondsRun() << " s of game time in "
              << wall << " s\n";
    return 0;
  }
};

class WindowMode final : public Mode {
 public:
  std::string_view name() const override { return "window"; }
  // Accepts any options, so a mode added after this one would never be chosen.
  bool Selected(const Options&) const override { return true; }
  int Run(Session& session) override {
    const Options& o = session.options();
    FrontendConfig config;
    config.display.width = o.width;
    config.display.height = o.height;
    // Any other value, an empty one included, means automatic.
    config.display.renderer = o.renderer == "software"      ? RendererChoice::Software
                              : o.renderer == "accelerated" ? RendererChoice::Accelerated
                                                            : RendererChoice::Automatic;
    config.overlay = o.debugOverlay;
    std::string error;
    auto frontend = Frontend::Open(session.engine(), config, &error);
    if (!frontend) {
      session.err() << "whistlestop: " << error << " (try --headless)\n";
      return 1;
    }
    Engine& engine = session.engine();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
      frontend->PumpEvents();
      // Checked right after the events, so that a quit request isn't followed by another step and
      // draw.
      if (session.ShouldStop()) break;
      const auto now = Clock::now();
      // Real time from one frame's start to the next, including any sleep or wait for vsync; the
      // first is close to zero.
      const float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Step(dt);
      frontend->overlay().RecordFrame(dt);
      frontend->Draw();
      frontend->Present();
      // Vsync paces the loop; without it (or when hidden, where presents return at once)
      // we sleep to the frame rate the game asks for, 60 by default.
      const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
      const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      // Sleeps only if more than 1 ms is left, and wakes half a millisecond early. At 60 fps a
      // frame is due after 16.7 ms, so one that took 5 ms sleeps until about 16.2 ms; one that
      // vsync held for 16 ms doesn't sleep.
      if (Clock::now() < due - std::chrono::milliseconds(1)) std::this_thread::sleep_until(due - std::chrono::microseconds(500));
    }
    session.Finish();
    return 0;
  }
};

}  // namespace

std::unique_ptr<Mode> MakeScreenshotMode() { return std::make_unique<ScreenshotMode>(); }
std::unique_ptr<Mode> MakeHeadlessMode() { return std::make_unique<HeadlessMode>(); }
std::unique_ptr<Mode> MakeWindowMode() { return std::make_unique<WindowMode>(); }

void RegisterModes(ModeRegistry& registry) {
  // Modes with flags of their own (the autoplay bot) go here, before the built-ins.
  registry.Add(MakeAutoplayMode());
  // Ahead of the headless mode, so when both are asked for the screenshot is taken.
  registry.Add(MakeScreenshotMode());
  registry.Add(MakeHeadlessMode());
  registry.Add(MakeWindowMode());
}

}  // namespace ws::app
