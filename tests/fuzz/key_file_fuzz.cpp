// The key files (settings, preferences) against arbitrary bytes, long enough to nest deeply:
// parsing never crashes or throws, and whatever is kept writes back and reads again unchanged,
// as a key file is rewritten whole on every save.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/json_read.h"
#include "platform/save/key_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto keys = ws::KeyFile::Parse(text);
  if (!keys) return 0;
  Check(keys->is_object() && ws::json_read::Depth(*keys) <= ws::json_read::kMaxDepth);
  for (auto& [key, value] : keys->items()) {
    (void)ws::json_read::Int32(value), (void)ws::json_read::Bool(value), (void)ws::json_read::Float(value);
    Check(ws::json_read::Preview(value).size() <= 40);
  }
  auto written = ws::json_read::Dump(*keys, 2);
  Check(written.has_value());
  auto again = ws::KeyFile::Parse(*written);
  Check(again.has_value() && *again == *keys);
  return 0;
}
