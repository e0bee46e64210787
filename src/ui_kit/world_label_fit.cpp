#include "ui_kit/world_label_fit.h"

#include <string>

#include "platform/base/localization.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace ws {

float WorldLabelFit::WidthFor(const std::string& text, float height) {
  return static_cast<float>(text.size()) * height * 0.62f + 1.0f;
}

void WorldLabelFit::Follow() {
  // Subscribed after the label, so the label already shows the new language when this runs.
  languageChanged_ = Event<>::Subscription(gameObject()->engine().Get<Localization>().onLanguageChanged, [this] { Fit(); });
}

void WorldLabelFit::Fit() {
  Text* text = Label.get();
  if (!text) return;
  const Vector2 size{WidthFor(text->text, Height), Height * 1.3f};
  for (RectTransform* rt : {Frame.get(), Back.get(), text->rectTransform()})
    if (rt) rt->SetSizeDelta(size);
}

}  // namespace ws
