// Files a run writes for the person who started it (a report, a screenshot): written whole or
// reported, so that a full disk or a device in the way never passes for success.
#pragma once

#include <string>
#include <string_view>

namespace ws::app {

/// Writes `contents` to `path` (created or truncated) and flushes it to the disk. False, with
/// `why` naming the cause, when any byte could not be written.
bool WriteOutputFile(const std::string& path, std::string_view contents, std::string& why);

}  // namespace ws::app
