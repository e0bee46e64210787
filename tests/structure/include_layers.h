// The layering check: which folder of src/ may include which. The build declares the layers
// (each folder with the folders its library links, written to layers.txt at configure time);
// an include may reach its own folder, the folders below it, or a header that the exceptions
// list allows by name. Everything else is reported with its file and line.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ws::testing {

class Layers {
 public:
  /// Reads "<folder> <folder it links> …" lines. Returns false, with `error`, on a cycle.
  bool Read(std::istream& in, std::string& error);
  /// The declared folder holding `path` (relative to src/): the longest declared prefix, so
  /// "minigames/pizza_assembly/pizza.h" is in "minigames/pizza_assembly". Empty: none.
  std::string LayerOf(std::string_view path) const;
  /// Whether code in `from` may include code in `to`: the same folder or one below it.
  bool Reaches(const std::string& from, const std::string& to) const;

 private:
  std::map<std::string, std::set<std::string>> below_;  // every folder a folder reaches
};

/// Upward includes allowed by name: "<including folder> <header>" lines; "#" starts a comment.
struct Exception {
  std::string from;
  std::string header;
  int line = 0;  ///< in the list
};
std::vector<Exception> ReadExceptions(std::istream& in);

struct Finding {
  std::string file;  ///< relative to src/
  int line = 0;
  std::string message;
};

/// Checks the quoted includes of one file of src/; marks in `used` the exceptions it relies on
/// (their indexes in `exceptions`).
std::vector<Finding> CheckIncludes(const Layers& layers, const std::vector<Exception>& exceptions,
                                   std::string_view file, std::string_view text, std::set<size_t>& used);

}  // namespace ws::testing
