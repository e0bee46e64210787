// The content loader against arbitrary bytes, read as the station's file and as every
// registered minigame's, each by its own parser: it must never crash, throw or hang, and a
// refusal is one short line naming the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "minigames/kit/shipped_minigames.h"
#include "platform/base/content_reader.h"
#include "scenes/content.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRefusal(bool loaded, const std::string& error, const std::string& file) {
  if (loaded) return;
  Check(error.rfind(file + ": ", 0) == 0);
  Check(error.size() < 600 && error.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto station = ws::content::ParseStation(text, "station.json", error);
  CheckRefusal(station.has_value(), error, "station.json");
  if (station) Check(!station->shops.empty() && station->trains.size() == 5 && station->scenery.size() <= 500);
  for (const ws::MinigameRegistration& minigame : ws::ShippedMinigames().all()) {
    error.clear();
    bool read = false;
    const bool loaded = ws::ParseContentText(text, minigame.contentFile, error, [&](const ws::ContentNode& root) {
      read = minigame.parse(root) != nullptr;
    });
    CheckRefusal(loaded, error, minigame.contentFile);
    if (loaded) Check(read);
  }
  return 0;
}
