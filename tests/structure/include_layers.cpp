/*
 * Turns the declared folder links into a table of everything each folder can reach, and checks the
 * quoted includes of a source text against it. Read must fill that table first, because the layer
 * lookups and the check all depend on it. The check maps the including file and the header to
 * their folders, accepts what the table allows and otherwise turns to the exceptions list.
 * Exceptions are marked by index in a set the caller owns, so one set can gather their use over
 * many files.
 */
#include "structure/include_layers.h"

#include <functional>
#include <regex>
#include <sstream>

namespace ws::testing {

bool Layers::Read(std::istream& in, std::string& error) {
  std::map<std::string, std::vector<std::string>> links;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string folder, dep;
    if (!(words >> folder)) continue;
    // Creates the entry even when no links follow, so a folder alone on its line is still a layer.
    // A folder listed twice gathers the links of both lines.
    auto& mine = links[folder];
    while (words >> dep) mine.push_back(dep);
  }
  // Depth first; a folder met again while its own walk is open closes a cycle.
  std::set<std::string> open;
  std::function<bool(const std::string&)> walk = [&](const std::string& folder) {
    if (below_.count(folder)) return true;
    if (!open.insert(folder).second) {
      error = "the layers form a cycle through " + folder;
      return false;
    }
    std::set<std::string> reach;
    // Indexing adds an empty entry for a folder that appears only as a link, which makes it a
    // layer that reaches nothing else. Adding to a std::map leaves the loops already running over
    // it valid.
    for (const std::string& dep : links[folder]) {
      if (!walk(dep)) return false;
      reach.insert(dep);
      // The walk of `dep` has finished, so its set is complete and one merge takes in all the
      // deeper levels.
      reach.insert(below_[dep].begin(), below_[dep].end());
    }
    open.erase(folder);
    below_[folder] = std::move(reach);
    return true;
  };
  for (const auto& [folder, deps] : links)
    if (!walk(folder)) return false;
  return true;
}

std::string Layers::LayerOf(std::string_view path) const {
  std::string best;
  // The slash right after the prefix keeps "minigames/pizza" from claiming
  // "minigames/pizza_box/a.h".
  for (const auto& [folder, reach] : below_)
    if (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/' &&
        folder.size() > best.size())
      best = folder;
  return best;
}

bool Layers::Reaches(const std::string& from, const std::string& to) const {
  if (from == to) return true;
  auto it = below_.find(from);
  return it != below_.end() && it->second.count(to) > 0;
}

std::vector<Exception> ReadExceptions(std::istream& in) {
  std::vector<Exception> out;
  std::string line;
  // Counts comment and blank lines too, so the stored number is the line's real place in the list.
  for (int n = 1; std::getline(in, line); ++n) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Exception e;
    if (!(words >> e.from >> e.header)) continue;
    e.line = n;
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Finding> CheckIncludes(const Layers& layers, const std::vector<Exception>& exceptions,
                                   std::string_view file, std::string_view text, std::set<size_t>& used) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Finding> out;
  const std::string from = layers.LayerOf(file);
  if (from.empty()) {
    out.push_back({std::string(file), 1, "the file's folder is in no layer"});
    return out;
  }
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::smatch m;
    // The plain text search spares most lines the much slower regular expression.
    if (line.find("include") == std::string::npos || !std::regex_search(line, m, kInclude)) continue;
    const std::string header = m[1];
    const std::string to = layers.LayerOf(header);
    if (to.empty()) {
      out.push_back({std::string(file), n, "includes \"" + header + "\", which is in no layer"});
      continue;
    }
    if (layers.Reaches(from, to)) continue;
    bool allowed = false;
    // Goes on after a match, so that a duplicate entry is marked as used as well.
    for (size_t i = 0; i < exceptions.size(); ++i)
      if (exceptions[i].from == from && exceptions[i].header == header) {
        used.insert(i);
        allowed = true;
      }
    if (!allowed)
      out.push_back({std::string(file), n,
                     from + " includes \"" + header + "\" of " + to + ", which is not below it"});
  }
  return out;
}

}  // namespace ws::testing
