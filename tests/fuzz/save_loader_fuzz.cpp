// The save loader against arbitrary bytes: it must never crash, throw or misread, and what it
// keeps must read back the same once written again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/save/key_file.h"
#include "platform/save/save_store.h"
#include "platform/save/saved_property.h"

namespace {

// Declares one field of every saved type, under names the seeds and the dictionary use.
class EveryType : public ws::Saveable {
 public:
  int32_t i = 0;
  bool b = false;
  float f = 0;
  std::string s;
  std::vector<std::string> list;
  ws::DateTime when;
  ws::Vector2 v2;
  ws::Vector3 v3;
  ws::Quaternion q;
  ws::Ref<ws::GameObject> ref;

  std::string_view SaveName() const override { return "EveryType"; }
  // Reading and writing both go through this one declaration: ReadRecord fills the members, and a
  // Writer schema takes their values out. A field added here also needs a comparison in the
  // round-trip check below, or its loss goes unnoticed.
  void DeclareSaved(ws::SaveSchema& schema) override {
    schema.Field("TrainLevel", i);
    schema.Field("TutorialDone", b);
    schema.Field("Speed", f);
    schema.Field("Name", s);
    schema.Field("SceneNames", list);
    schema.Field("nextEnergyTime", when);
    schema.Field("anchorMin", v2);
    schema.Field("localScale", v3);
    schema.Field("localRotation", q);
    schema.Field("parent", ref);
  }
};

// Calls abort directly because assert disappears under NDEBUG, and the fuzzer records an abort as
// a crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  using nlohmann::json;

  if (auto doc = ws::SaveStore::ParseDocument(text)) {
    // Writing names any object "x" and reading finds none, so ref has nothing to resolve to and is
    // left out of the comparison below.
    ws::SaveSchema::References refs{[](const ws::GameObject&) { return std::string("x"); },
                                    [](std::string_view) -> ws::GameObject* { return nullptr; }};
    for (auto& [identity, kinds] : (*doc)["records"].items()) {
      for (auto& [kind, record] : kinds.items()) {
        EveryType target;
        ws::SaveStore::ReadRecord(record, target, &refs);
        // A NaN is unequal to itself, so one that got through would also fail the equality check
        // after the round trip.
        Check(std::isfinite(target.f) && std::isfinite(target.v3.x) && std::isfinite(target.q.w));
        json rewritten = json::array();
        ws::SaveSchema writer = ws::SaveSchema::Writer(rewritten, &refs);
        target.DeclareSaved(writer);
        EveryType again;
        ws::SaveStore::ReadRecord(rewritten, again, &refs);
        Check(again.i == target.i && again.b == target.b && again.f == target.f && again.s == target.s &&
              again.list == target.list && again.when == target.when && again.v2 == target.v2 &&
              again.v3 == target.v3 && again.q == target.q);
      }
    }
    // What a save writes back, foreign records included, must load again unchanged.
    json saved = {{"format", ws::SaveStore::kFormat}, {"records", (*doc)["records"]}, {"shown", (*doc)["shown"]}};
    // With its default strict handler, dump throws on invalid UTF-8; replace writes U+FFFD
    // instead, so odd bytes cannot end the run here.
    auto reread = ws::SaveStore::ParseDocument(saved.dump(1, '\t', false, json::error_handler_t::replace));
    Check(reread.has_value());
    Check((*reread)["shown"] == (*doc)["shown"]);
    Check((*reread)["records"].size() == (*doc)["records"].size());
    // And as the store itself writes it.
    std::string text;
    // Starts from an empty string because the text is appended. This local hides the fuzzer input
    // of the same name until the block ends.
    ws::SaveStore::AppendText(saved, text);
    auto own = ws::SaveStore::ParseDocument(text);
    Check(own.has_value() && (*own)["shown"] == (*doc)["shown"] && (*own)["records"].size() == (*doc)["records"].size());
    // Both texts are parsed before comparing, so they may differ in whitespace but not in content.
    Check(json::parse(text) == json::parse(saved.dump(-1, ' ', false, json::error_handler_t::replace)));
  }

  // Runs on the raw input even when it was refused as a save document.
  if (auto keys = ws::KeyFile::Parse(text)) {
    for (auto& [key, value] : keys->items()) (void)key, (void)value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  return 0;
}
