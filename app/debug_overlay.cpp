/*
 * Builds a three-line status panel and appends it to a frame's draw list. Frame durations are
 * folded into a running average, which is later formatted with the render counters and the scene
 * names. The list's text items only view the member strings, so the overlay must outlive the
 * drawing of that frame and must not be emitted again before it.
 */
#include "app/debug_overlay.h"

#include <fmt/format.h>

#include <iterator>

#include "platform/objects/engine.h"

namespace ws::app {

void DebugOverlay::RecordFrame(float seconds) {
  float ms = seconds * 1000.f;
  // The first sample is taken whole; after it each frame weighs a tenth, so 16 ms followed by 26
  // ms gives 17.
  smoothedMs_ = smoothedMs_ <= 0 ? ms : smoothedMs_ * 0.9f + ms * 0.1f;
}

void DebugOverlay::Emit(const Engine& engine, const RenderStats& stats, int screenW, int screenH, DrawList& list) {
  if (!visible) return;
  (void)screenW;
  frameLine_.clear();
  fmt::format_to(std::back_inserter(frameLine_), "frame {:.1f} ms ({:.0f} fps)", smoothedMs_,
                 smoothedMs_ > 0 ? 1000.f / smoothedMs_ : 0.f);
  objectLine_.clear();
  fmt::format_to(std::back_inserter(objectLine_), "objects {}  textures {}  items {}", engine.objectCount(),
                 stats.texturesCreated - stats.texturesDestroyed, stats.itemsDrawn);
  sceneLine_.clear();
  sceneLine_ += "scenes:";
  for (int i = 0; i < engine.sceneCount(); ++i) {
    sceneLine_ += i ? ", " : " ";
    sceneLine_ += engine.GetSceneAt(i)->name();
  }

  constexpr float kPad = 8, kLine = 20, kWidth = 420;
  // On the left, below the top third: the game's counters run along the top edge and its
  // buttons along the bottom one.
  const float top = static_cast<float>(screenH) * 0.62f;
  // Filled in before the next Add, which may reallocate the items and leave this reference
  // dangling.
  DrawItem& panel = list.Add(DrawKind::Shape);
  panel.shape = ShapeKind::RoundedRect;
  panel.cornerRadius = 6;
  panel.rect = {kPad, top - 3 * kLine - 2 * kPad, kWidth, 3 * kLine + 2 * kPad};
  panel.color = Color::black().WithAlpha(0.6f);
  const std::string* lines[3] = {&frameLine_, &objectLine_, &sceneLine_};
  for (int i = 0; i < 3; ++i) {
    DrawItem& t = list.Add(DrawKind::Text);
    t.text = *lines[i];
    t.fontPx = 15;
    t.anchor = TextAlign::MiddleLeft;
    t.wrap = false;
    t.color = Color::Rgb(230, 240, 200);
    t.rect = {2 * kPad, top - kPad - static_cast<float>(i + 1) * kLine, kWidth - 2 * kPad, kLine};
  }
}

}  // namespace ws::app
