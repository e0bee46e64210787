// The recording reader against arbitrary bytes (a cut, garbled or forged file): it must never
// crash, hang or fill its memory, and a file it accepts must write out again to a file that
// reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/replay/lz_pack.h"
#include "platform/replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<ws::Recording> recording = ws::DecodeRecording(bytes, error);
  if (!recording) {
    if (error.empty()) std::abort();  // a refusal always says why
  } else {
    const std::string again = ws::EncodeRecording(*recording);
    const std::optional<ws::Recording> reread = ws::DecodeRecording(again, error);
    if (!reread || ws::EncodeRecording(*reread) != again || reread->frames != recording->frames) std::abort();
  }
  // The packer on its own: whatever it is given unpacks only to a size it checks.
  if (size > 0) {
    const size_t claimed = data[0] * 64u;
    if (auto out = ws::rec::Unpack(bytes.substr(1), claimed); out && out->size() != claimed) std::abort();
    const std::string packed = ws::rec::Pack(bytes);
    if (ws::rec::Unpack(packed, size) != std::string(bytes)) std::abort();
  }
  return 0;
}
