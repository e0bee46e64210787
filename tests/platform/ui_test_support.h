// Small builders for interface tests: a canvas, elements with an image, and a component that
// writes down every pointer event it hears.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace ws::testing {

/// Writes "name.Event" for every pointer event; takes the kinds it is told to take.
class PointerLog : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  bool takeDown = false, takeUp = false, takeClick = true, takeDrag = false, takeDrop = false;
  bool OnPointerDown(PointerEventData&) override { return Note("Down", takeDown); }
  bool OnPointerUp(PointerEventData&) override { return Note("Up", takeUp); }
  bool OnPointerClick(PointerEventData&) override { return Note("Click", takeClick); }
  bool OnBeginDrag(PointerEventData&) override { return Note("BeginDrag", takeDrag); }
  bool OnDrag(PointerEventData&) override { return Note("Drag", takeDrag); }
  bool OnEndDrag(PointerEventData&) override { return Note("EndDrag", takeDrag); }
  bool OnDrop(PointerEventData&) override { return Note("Drop", takeDrop); }

 private:
  bool Note(const char* what, bool take) {
    if (out) out->push_back(name() + "." + what);
    return take;
  }
};

class UiTest : public EngineTest {
 protected:
  UiTest() {
    engine->Get<Screen>().SetSize(1280, 720);
    canvas = CreateCanvas(*engine, "Canvas");
  }

  RectTransform* Rt(GameObject* g) { return GetRectTransform(g); }
  /// An element of `size` whose centre is `centre` (reference pixels from the parent's centre).
  GameObject* Element(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    GameObject* g = CreateUiObject(*engine, name, parent ? parent : canvas->transform());
    Rt(g)->SetSizeDelta(size);
    Rt(g)->SetAnchoredPosition(centre);
    return g;
  }
  /// Same with a hit-flag image.
  Image* ImageElement(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    return Element(name, centre, size, parent)->AddComponent<Image>();
  }
  PointerLog* Log(GameObject* g) {
    auto* l = g->AddComponent<PointerLog>();
    l->out = &events;
    return l;
  }
  /// Screen point of a position given from the screen's centre (1280×720).
  static Vector2 At(float x, float y) { return {640 + x, 360 + y}; }

  Canvas* canvas = nullptr;
  std::vector<std::string> events;
};

}  // namespace ws::testing
