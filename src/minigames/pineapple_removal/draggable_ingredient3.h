// DraggableIngredient3: one pineapple piece. It follows the pointer while dragged; let go
// anywhere, it plays its sound and fades out over 0.3 s, then counts as removed and hides. A
// fading piece takes no second drag, so each piece counts once.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class CanvasGroup;

class DraggableIngredient3 : public Component {
 public:
  /// The piece's canvas group, whose alpha fades.
  Ref<ws::CanvasGroup> CanvasGroup;
  /// Played when the piece is let go.
  Ref<AudioSource> SoundFeedback;

  static constexpr float kFadeSeconds = 0.3f;

  /// Let go and fading (or gone).
  bool removed() const { return _removed; }

  bool OnBeginDrag(PointerEventData& eventData) override;
  bool OnDrag(PointerEventData& eventData) override;
  bool OnEndDrag(PointerEventData& eventData) override;

 private:
  bool _removed = false;
};

}  // namespace ws
