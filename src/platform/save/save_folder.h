// The save folder of a running game: made when missing, checked writable at the start, and
// locked (an advisory lock on "whistlestop.lock" in it) so that only one copy of the game saves
// there at a time; copies sharing a folder would each write over the others' progress.
#pragma once

#include <filesystem>
#include <string>

namespace ws {

class SaveFolderLock {
 public:
  enum class Result {
    Locked,       ///< ours until this object goes
    InUse,        ///< another running game holds it
    NotWritable,  ///< the folder cannot be made or written; `why` says why
  };

  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  Result Acquire(const std::filesystem::path& folder, std::string& why);
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "whistlestop.lock";

 private:
  int fd_ = -1;
};

}  // namespace ws
