// The balance report's pictures, drawn by the game's own renderer offscreen: the purse over
// play time, every purchase on a timeline, the coins each train brought, the minigames' win
// rates and first visits, and the trains and time with nothing affordable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ws {
struct BalanceReport;
}

namespace ws::app {

class ChartCanvas;

/// The pictures as canvases, by file name (tests look at them without a display).
std::vector<std::pair<std::string, ChartCanvas>> BalanceCharts(const BalanceReport& report);

/// Writes every picture into `dir` (which must exist). False, with `error` set, when the
/// display cannot start or a file cannot be written; `written` lists the files that were.
bool WriteBalancePictures(const BalanceReport& report, const std::filesystem::path& dir, std::vector<std::string>& written,
                          std::string& error);

}  // namespace ws::app
