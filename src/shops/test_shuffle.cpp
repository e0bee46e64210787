/*
 * Holds one generator whose sequence runs on from shuffle to shuffle.
 */
#include "shops/test_shuffle.h"

namespace ws {

SeededRandom& TestShuffle::Random() {
  static SeededRandom generator(::ws::Random::NextSeed());
  return generator;
}

}  // namespace ws
