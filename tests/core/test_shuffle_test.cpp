// The game's shuffle and its comparison of string lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/test_shuffle.h"

namespace ws {
namespace {

using Names = std::vector<std::string>;

// CompareLists looks at order, length and letter case. The cases with lists of unequal length come
// both ways round, so a comparison that walks only one list's length would fail one of them.
TEST(CompareListsTest, EqualOnlyWithTheSameStringAtEveryPosition) {
  struct Case {
    Names a, b;
    bool equal;
  };
  const Case cases[] = {
      {{"a", "b"}, {"a", "b"}, true},
      {{"a", "b"}, {"b", "a"}, false},
      {{"a"}, {"a", "b"}, false},
      {{"a", "b"}, {"a"}, false},
      {{}, {}, true},
      {{"Sugo"}, {"sugo"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestShuffle::CompareLists(c.a, c.b), c.equal) << ::testing::PrintToString(c.a) << " vs "
                                                            << ::testing::PrintToString(c.b);
  }
}

// The shared generator's state is copied before a shuffle and replayed: the shuffle must have
// drawn exactly what the replay draws.
TEST(ShuffleTest, MakesNMinusOneDrawsFromTheSharedGenerator) {
  // A reference, not a copy: drawing from it below moves the very state that the shuffle uses.
  SeededRandom& shared = TestShuffle::Random();
  {
    // The copy must be taken before the shuffle. Afterwards the two generators agree only if the
    // replay has drawn as often as the shuffle did.
    SeededRandom before = shared;
    Names one = {"only"};
    TestShuffle::Shuffle(one);
    EXPECT_EQ(one, Names{"only"});
    Names empty;
    TestShuffle::Shuffle(empty);
    EXPECT_EQ(shared.Next(1000000), before.Next(1000000)) << "a list of one or none makes no draw";
  }
  {
    SeededRandom before = shared;
    Names two = {"a", "b"};
    TestShuffle::Shuffle(two);
    const int k = before.Next(2);  // the one draw, in [0, 2)
    // A draw of 1 leaves the last entry in place, a draw of 0 swaps it with the first.
    EXPECT_EQ(two, k == 1 ? Names({"a", "b"}) : Names({"b", "a"}));
    EXPECT_EQ(shared.Next(1000000), before.Next(1000000)) << "a list of two makes exactly one draw";
  }
  {
    SeededRandom before = shared;
    std::array<int, 5> five = {0, 1, 2, 3, 4};
    TestShuffle::Shuffle(five);
    // Only the state matters here, so the results are dropped. The bounds run 5, 4, 3, 2.
    for (int i = 0; i < 4; ++i) before.Next(5 - i);
    EXPECT_EQ(shared.Next(1000000), before.Next(1000000)) << "a list of five makes four draws";
    // Sorting back to 0 to 4 shows that no entry was lost or doubled.
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, (std::array<int, 5>{0, 1, 2, 3, 4}));
  }
}

TEST(ShuffleTest, ShufflesAPlainArrayInPlace) {
  int values[] = {1, 2, 3, 4, 5, 6, 7, 8};
  bool moved = false;
  // A fair shuffle may return the sorted order, once in 40320 for eight values, so one unmoved
  // round proves nothing.
  for (int round = 0; round < 20 && !moved; ++round) {
    TestShuffle::Shuffle(values);
    moved = !std::is_sorted(std::begin(values), std::end(values));
  }
  EXPECT_TRUE(moved);
  std::sort(std::begin(values), std::end(values));
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[7], 8);
}

// Picking the first entry after a shuffle is how the game picks at random.
TEST(ShuffleTest, EveryEntryComesFirstAboutEquallyOftenAndRepeatsHappen) {
  Names names = {"PizzaAssembly", "PizzaBoxes", "Pineapple"};
  std::map<std::string, int> first;
  int repeats = 0;
  std::string last;
  constexpr int kRounds = 3000;
  for (int i = 0; i < kRounds; ++i) {
    TestShuffle::Shuffle(names);
    ++first[names.front()];
    repeats += names.front() == last;
    last = names.front();
  }
  // A name that never came first would be absent from the map, and the loop below would not notice
  // it.
  ASSERT_EQ(first.size(), 3u);
  // Each of the three names is expected 1000 times. The margin of 150 is more than five standard
  // deviations (about 26), so chance hardly ever fails this.
  for (auto& [name, count] : first) EXPECT_NEAR(count, kRounds / 3, 150) << name;
  EXPECT_GT(repeats, 0);
}

}  // namespace
}  // namespace ws
