// The layers of src/: every include goes down the declared layers, or is an exception written
// down with its reason; and the check itself catches what it must.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "structure/include_layers.h"

namespace ws::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayeringTest, EveryIncludeUnderSrcGoesDownTheLayersOrIsAWrittenException) {
  const fs::path src = fs::path(WS_SOURCE_DIR) / "src";
  std::ifstream layersFile(WS_LAYERS_FILE);
  // Without this stop, an unopened file would read as no layers at all, and every source file
  // would then be reported.
  ASSERT_TRUE(layersFile) << WS_LAYERS_FILE;
  Layers layers;
  std::string error;
  ASSERT_TRUE(layers.Read(layersFile, error)) << error;
  std::ifstream exceptionsFile(src / "layer_exceptions.txt");
  ASSERT_TRUE(exceptionsFile);
  const std::vector<Exception> exceptions = ReadExceptions(exceptionsFile);

  // Shared by all the files, since an exception is justified as soon as one of them needs it.
  std::set<size_t> used;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    ++files;
    // Relative to src/ and with forward slashes on every platform, because the layer lookup
    // compares against folder names written that way.
    const std::string relative = fs::relative(path, src).generic_string();
    // ADD_FAILURE does not end the test, so a single run lists every include that breaks the
    // layers.
    for (const Finding& f : CheckIncludes(layers, exceptions, relative, ReadFile(path), used))
      ADD_FAILURE() << "src/" << f.file << ":" << f.line << ": " << f.message;
  }
  // A wrong or nearly empty folder would give no findings and pass unnoticed; the minimum number
  // of files prevents that.
  EXPECT_GT(files, 100);
  // Keeps the list from outliving its reasons: an entry that no include relied on fails, with its
  // own line number.
  for (size_t i = 0; i < exceptions.size(); ++i)
    EXPECT_TRUE(used.count(i)) << "src/layer_exceptions.txt:" << exceptions[i].line << ": " << exceptions[i].from
                               << " no longer includes " << exceptions[i].header << "; remove the exception";
}

TEST(LayeringTest, TheCheckNamesTheFileAndLineOfEachIncludeThatGoesUp) {
  // "minigames/pizza" names only "minigames" yet reaches "core" and "platform" through it, while
  // the two minigame folders do not reach each other.
  std::istringstream declared(
      "platform\n"
      "core platform\n"
      "shops platform core\n"
      "minigames platform core\n"
      "minigames/pizza minigames\n"
      "minigames/fishing minigames\n");
  Layers layers;
  std::string error;
  ASSERT_TRUE(layers.Read(declared, error)) << error;
  std::istringstream allowList("# the manager read through its Instance\ncore shops/shop_manager.h  # why\n");
  const std::vector<Exception> exceptions = ReadExceptions(allowList);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].line, 2);

  struct Case {
    const char* file;
    const char* text;
    int line;  ///< of the finding; 0: none
  };
  const Case cases[] = {
      {"shops/a.cpp", "#include <vector>\n#include \"core/b.h\"\n#include \"platform/c.h\"\n#include \"shops/d.h\"\n", 0},
      {"core/a.cpp", "#include \"core/a.h\"\n\n#include \"shops/shop_state.h\"\n", 3},
      {"core/a.cpp", "#include \"shops/shop_manager.h\"\n", 0},  // the written exception
      {"station/a.cpp", "#include \"shops/shop_manager.h\"\n", 1},  // only from core
      {"platform/base/a.h", "#include \"core/b.h\"\n", 1},
      {"minigames/pizza/a.cpp", "#include \"minigames/frame.h\"\n#include \"core/b.h\"\n", 0},
      {"minigames/pizza/a.cpp", "  # include \"minigames/fishing/rod.h\"\n", 1},  // a sibling
      {"minigames/frame.cpp", "#include \"minigames/pizza/pizza.h\"\n", 1},
      {"core/a.cpp", "#include \"app/frontend.h\"\n", 1},  // in no layer
      {"newfolder/a.cpp", "#include \"core/b.h\"\n", 1},
  };
  std::set<size_t> used;
  for (const Case& c : cases) {
    const std::vector<Finding> found = CheckIncludes(layers, exceptions, c.file, c.text, used);
    if (c.line == 0) {
      EXPECT_TRUE(found.empty()) << c.file << ": " << (found.empty() ? "" : found[0].message);
      continue;
    }
    // Stops here unless there is exactly one finding, because the next lines read found[0].
    ASSERT_EQ(found.size(), 1u) << c.file << " " << c.text;
    EXPECT_EQ(found[0].file, c.file);
    EXPECT_EQ(found[0].line, c.line) << found[0].message;
  }
  // The set has gathered over all the cases, and only the core file that includes the listed
  // header may have marked entry 0.
  EXPECT_EQ(used, std::set<size_t>{0});

  // Walking from "core" opens "shops", then "customers", and then meets "core" again while it is
  // still open, so Read must fail and name the cycle.
  std::istringstream cycle("core shops\nshops customers\ncustomers core\n");
  Layers cyclic;
  EXPECT_FALSE(cyclic.Read(cycle, error));
  EXPECT_NE(error.find("cycle"), std::string::npos);
}

}  // namespace
}  // namespace ws::testing
