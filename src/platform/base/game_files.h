// Where the game's own files are (the content and the language tables, read only): the folder
// in $WS_DATA when set; else, for an installed game, the share folder beside its binary
// (<prefix>/share/whistlestop for <prefix>/bin/whistlestop); else the build's data/ folder.
#pragma once

#include <filesystem>

namespace ws {

/// The folder as described above.
std::filesystem::path GameFilesFolder();
/// The installed folder for a binary at `binary`, whether or not it exists.
std::filesystem::path InstalledGameFiles(const std::filesystem::path& binary);

}  // namespace ws
