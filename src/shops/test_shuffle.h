// TestShuffle: the game's one in-place list shuffle. Picking one entry at random is done by
// shuffling and taking the first entry.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/random.h"

namespace ws {

class TestShuffle {
 public:
  /// The one generator every shuffle draws from, created on first use with a seed from the
  /// platform's seed source (never from the clock).
  static SeededRandom& Random();

  /// Fisher–Yates from the end of the list, through its index access: n − 1 draws for n ≥ 2,
  /// lists of 0 or 1 entries untouched.
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = Random().Next(n);
      auto value = std::move(list[static_cast<size_t>(k)]);
      n -= 1;
      list[static_cast<size_t>(k)] = std::move(list[static_cast<size_t>(n)]);
      list[static_cast<size_t>(n)] = std::move(value);
    }
  }
};

}  // namespace ws
