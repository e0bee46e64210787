/*
 * Holds the generator shared by the shuffles and reseeds it once per run.
 */
#include "core/test_shuffle.h"

#include <cstdint>

namespace ws {

SeededRandom& TestShuffle::Random() {
  static SeededRandom generator(0);
  static uint64_t seededIn = UINT64_MAX;
  if (seededIn != ::ws::Random::Runs()) {  // the first use in this run
    seededIn = ::ws::Random::Runs();
    // Assigned in place, so references returned earlier stay valid.
    generator = SeededRandom(::ws::Random::NextSeed());
  }
  return generator;
}

bool TestShuffle::CompareLists(const std::vector<std::string>& list1, const std::vector<std::string>& list2) {
  return list1 == list2;
}

}  // namespace ws
