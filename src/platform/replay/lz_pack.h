// A small LZ77 packer for recordings: a session's timeline repeats itself (the same taps on
// the same buttons, train after train), so back-references to earlier bytes shrink it several
// times over. The packed form is a list of (literals, match) pairs with varint lengths and
// offsets; unpacking checks every length and offset against what it has produced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ws::rec {

std::string Pack(std::string_view raw);
/// The bytes packed by Pack, or nullopt when `packed` is not such a thing or would unpack to
/// other than `rawSize` bytes.
std::optional<std::string> Unpack(std::string_view packed, size_t rawSize);

}  // namespace ws::rec
