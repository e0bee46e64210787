/*
 * Turns a folder into a list of paths and contents, writes such a list back to disk, and hashes a
 * folder. Reading and hashing share one directory walk, whose sorted names make the result
 * independent of the order in which the file system lists entries. The walk and the writer both
 * hold paths to IsSafeRelativePath.
 */
#include "platform/replay/folder_image.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/replay/byte_io.h"
#include "platform/save/atomic_file.h"
#include "platform/save/save_folder.h"

namespace ws {
namespace fs = std::filesystem;

namespace {

// Regular files under `folder` as sorted '/'-separated relative paths.
std::vector<std::string> FilesUnder(const fs::path& folder, bool skipOurs) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  // The checks in the body also set ec, but increment overwrites it, so only a failed step ends
  // the walk; the names found until then are still returned.
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path rel = it->path().lexically_relative(folder);
    const std::string name = rel.generic_string();
    // Only a folder at the top level is skipped; one of the same name deeper down is kept.
    if (skipOurs && it.depth() == 0 && it->is_directory(ec) && rel == kRecordingsFolder) {
      it.disable_recursion_pending();
      continue;
    }
    // is_regular_file follows links, so a link to a file needs its own test.
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (skipOurs && (name == SaveFolderLock::kFileName || name.ends_with(".tmp"))) continue;
    if (IsSafeRelativePath(name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<RecordedFile> ReadFolderImage(const fs::path& folder, uint64_t capBytes, std::string& warning) {
  // Saves whose backups are still being moved into place on the writer thread settle first.
  AtomicFile::Flush();
  std::vector<RecordedFile> out;
  uint64_t total = 0;
  for (const std::string& name : FilesUnder(folder, true)) {
    std::optional<std::string> bytes = AtomicFile::Read(folder / name);
    if (!bytes) continue;
    // The image is a prefix of the sorted list: with a cap of 10 bytes, files of 6, 5 and 1 give
    // only the first, though the last would still fit.
    if (total + bytes->size() > capBytes) {
      warning = fmt::format("the save folder holds more than {} MB; '{}' and what follows it are not in the recording",
                            capBytes >> 20, name);
      break;
    }
    total += bytes->size();
    out.push_back({name, std::move(*bytes)});
  }
  return out;
}

bool WriteFolderImage(const fs::path& folder, const std::vector<RecordedFile>& files, std::string& why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const RecordedFile& f : files) {
    if (!IsSafeRelativePath(f.path)) {
      why = "'" + f.path + "' is not a path inside the save folder";
      return false;
    }
    const fs::path path = folder / fs::path(f.path);
    // The error code is not read here: a folder that could not be made shows as a failed stream
    // below.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) {
      why = "'" + path.string() + "' cannot be written";
      return false;
    }
  }
  return true;
}

uint64_t HashFolder(const fs::path& folder) {
  rec::Fnv64 h;
  for (const std::string& name : FilesUnder(folder, false)) {
    std::ifstream in(folder / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h.Add(name);
    // The length marks where the contents start and end; without it, file "a" holding "bc" and
    // file "ab" holding "c" would hash alike.
    h.AddValue(static_cast<uint64_t>(bytes.size()));
    h.Add(bytes);
  }
  return h.value();
}

}  // namespace ws
