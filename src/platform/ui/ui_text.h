// Text: a label drawn in the element's rectangle (DejaVu Sans in the front end).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/text_arg.h"
#include "platform/ui/ui_graphic.h"

namespace ws {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;  // UTF-8; what is drawn
  float fontSize = 32;  // canvas units (reference pixels on a screen-space canvas)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;  // break lines at the rectangle's width; otherwise one line that may overflow
  bool shrinkToFit = false;  // one line too wide for the rectangle is drawn smaller until it fits

  GraphicKind kind() const override { return GraphicKind::Text; }

  /// Shows the text of `key` in the current language with {0}, {1}, … filled from `args`, and
  /// shows it again after every language change. Words go through keys; numbers and typed
  /// dialogue are written to `text` as they are.
  void SetKey(std::string key, std::vector<TextArg> args = {});
  /// The key shown; empty for a literal text, also once a literal was written over a keyed one
  /// (the next language change then leaves it alone).
  std::string_view key() const { return text == resolved_ ? std::string_view(key_) : std::string_view(); }
  const std::vector<TextArg>& keyArgs() const { return args_; }

 private:
  void Resolve();
  void OnLanguageChanged();

  std::string key_;
  std::vector<TextArg> args_;
  std::string resolved_;  // what the key gave last, to notice a literal written over it
  Event<>::Subscription languageChanged_;
};

}  // namespace ws
