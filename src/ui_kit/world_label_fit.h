// WorldLabelFit: keeps a world label's back as wide as its words when the language changes
// (the back is sized from the text's length, and an Italian name is rarely as long as the
// English one).
#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RectTransform;
class Text;

class WorldLabelFit : public Component {
 public:
  /// The label's text, its back and the canvas that holds both; all under this object.
  Ref<Text> Label;
  Ref<RectTransform> Back;
  Ref<RectTransform> Frame;
  float Height = 1;  ///< world units

  /// The width, in world units, of a back that holds `text` at `height`.
  static float WidthFor(const std::string& text, float height);
  /// Starts following the language; call after the label has its key.
  void Follow();
  void Fit();

 private:
  Event<>::Subscription languageChanged_;
};

}  // namespace ws
