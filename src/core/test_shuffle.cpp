#include "core/test_shuffle.h"

namespace ws {

SeededRandom& TestShuffle::Random() {
  static SeededRandom generator(::ws::Random::NextSeed());
  return generator;
}

bool TestShuffle::CompareLists(const std::vector<std::string>& list1, const std::vector<std::string>& list2) {
  return list1 == list2;
}

}  // namespace ws
