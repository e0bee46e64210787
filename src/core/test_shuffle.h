// TestShuffle: the game's one in-place list shuffle, and the comparison of string lists. Picking
// one entry at random is done by shuffling and taking the first entry.
#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/random.h"

namespace ws {

class TestShuffle {
 public:
  /// The one generator every shuffle draws from, created on first use with a seed from the
  /// platform's seed source (never from the clock), and again on the first use in each new
  /// run of the game in the same process (a replay after its recording).
  static SeededRandom& Random();

  /// Fisher–Yates from the end, through the list's index access, so the caller's list (a
  /// vector, an array, a plain array) keeps the new order: n − 1 draws for n ≥ 2, lists of 0 or
  /// 1 entries untouched.
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(std::size(list));
    while (n > 1) {
      const int k = Random().Next(n);
      auto value = std::move(list[static_cast<size_t>(k)]);
      n -= 1;
      list[static_cast<size_t>(k)] = std::move(list[static_cast<size_t>(n)]);
      list[static_cast<size_t>(n)] = std::move(value);
    }
  }

  /// Same length and the same string at every position (exact, case-sensitive).
  static bool CompareLists(const std::vector<std::string>& list1, const std::vector<std::string>& list2);
};

}  // namespace ws
