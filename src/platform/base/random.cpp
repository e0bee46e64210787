/*
 * Draws the game's random numbers from one Mersenne Twister, seeded by the system on first use and
 * again by InitState or BeginRun. Draws advance that shared state, so their number and order
 * decide what a seeded run produces. A SeededRandom draws from its own generator and leaves the
 * shared one alone.
 */
#include "platform/base/random.h"

#include <cmath>

namespace ws {
namespace {
std::mt19937& Global() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
uint64_t g_runs = 0;
float Unit(std::mt19937& g) {
  // Inclusive of both ends, unlike generate_canonical.
  return static_cast<float>(static_cast<double>(g() - std::mt19937::min()) /
                            static_cast<double>(std::mt19937::max() - std::mt19937::min()));
}
}  // namespace

int Random::Range(int min, int max) {
  // An empty range draws nothing, so the generator does not advance.
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
  return static_cast<int>(d(Global()));
}
float Random::Range(float min, float max) { return min + (max - min) * Unit(Global()); }
float Random::value() { return Unit(Global()); }
Vector2 Random::insideUnitCircle() {
  float a = Range(0.f, 2.f * kPi);
  // The square root spreads points evenly over the area: a quarter of the draws fall within radius
  // 0.5, which covers a quarter of the circle.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}
void Random::InitState(uint32_t seed) { Global().seed(seed); }
void Random::BeginRun(uint32_t seed) {
  InitState(seed);
  ++g_runs;
}
uint64_t Random::Runs() { return g_runs; }
uint64_t Random::StateHash() {
  std::mt19937 copy = Global();
  return (static_cast<uint64_t>(copy()) << 32) | copy();
}
uint32_t Random::NextSeed() { return Global()(); }

int SeededRandom::Next(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int>(d(gen_));
}
double SeededRandom::NextDouble() { return std::generate_canonical<double, 53>(gen_); }

}  // namespace ws
