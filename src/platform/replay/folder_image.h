// The files of a folder as a recording carries them: the save folder's start state, read
// before a recorded run and written into a replay's own folder; and a folder's hash, which
// tells whether a recording was made with the same game content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/recording.h"

namespace ws {

/// Every regular file under `folder`, sorted by path, except the lock, temporary files and
/// the recordings' own folder. Past `capBytes` in all, the rest is left out and `warning`
/// says so.
std::vector<RecordedFile> ReadFolderImage(const std::filesystem::path& folder, uint64_t capBytes, std::string& warning);
/// Writes `files` under `folder` (made when missing). False with `why` when one cannot be.
bool WriteFolderImage(const std::filesystem::path& folder, const std::vector<RecordedFile>& files, std::string& why);
/// A hash of every regular file's path and bytes under `folder`, in path order.
uint64_t HashFolder(const std::filesystem::path& folder);

/// The folder of the data folder where recordings go, left out of its image.
inline constexpr const char* kRecordingsFolder = "recordings";

}  // namespace ws
