// Randomness: the game's global generator and seeded generators for shuffles.
#pragma once

#include <cstdint>
#include <random>

#include "platform/base/math.h"

namespace ws {

class Random {
 public:
  /// Integer in [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max]: both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1], both ends included.
  static float value();
  static Vector2 insideUnitCircle();
  /// Re-seeds the global generator (tests and --seed); unseeded runs draw from the OS.
  static void InitState(uint32_t seed);
  /// A fresh seed drawn from the global generator (for seeding a SeededRandom).
  static uint32_t NextSeed();
  /// Seeds the global generator for a run of the game (or its replay): as InitState, and a
  /// generator of its own that was seeded from the global one seeds itself again on its next
  /// use, so that every run with the seed draws alike, in the same process too.
  static void BeginRun(uint32_t seed);
  /// How many runs began.
  static uint64_t Runs();
  /// A hash of the global generator's state, without drawing from it (a replay's check).
  static uint64_t StateHash();
};

/// A generator of its own, seeded once; the shuffle draws from one of these.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : gen_(seed) {}
  /// Integer in [0, maxExclusive).
  int Next(int maxExclusive) { return Next(0, maxExclusive); }
  /// Integer in [min, maxExclusive); min when the range is empty.
  int Next(int min, int maxExclusive);
  double NextDouble();

 private:
  std::mt19937 gen_;
};

}  // namespace ws
