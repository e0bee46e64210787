// The language files against arbitrary bytes: a table is read or refused with a reason, never
// a crash or a throw, and only texts are kept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto table = ws::Localization::ParseTable(text, &why);
  if (!table && (why.empty() || why.size() > 300)) std::abort();
  return 0;
}
