/*
 * Maps a progress value from 0 to 1 to an eased value, and converts eases to and from their names.
 * EaseValue clamps its input and picks the formula; most in-out forms are joined from an in and an
 * out curve by InOut, while some are written out directly. The curves run from 0 to 1, but the
 * back and elastic ones leave that range on the way, so callers must not assume a bounded result.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/math.h"

namespace ws {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness, k being 2.75 squared, that meet at height 1. The second,
// for example, starts at t = 1 / 2.75 with 0.25 + 0.75 = 1 and dips to 0.75 in its middle. The
// last one ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return k * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return k * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // The formula only comes close to 0 here, as exp2(-10) is about 0.001, so both ends are returned
  // exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // A quarter period of phase puts the sine at -1 when t reaches 1, which makes the curve arrive
  // at 1.
  const float s = period / 4;
  t -= 1;
  return -(std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = period / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// In-out forms: the in curve on the first half, the out curve on the second, each squeezed
// into half the time and half the range.
template <class In, class Out>
float InOut(float t, In in, Out out) {
  // With the cubic curves, t = 0.25 gives 0.125 * 0.5 = 0.0625 and t = 0.75 gives 0.875 * 0.5 +
  // 0.5 = 0.9375. Both halves meet at 0.5.
  return t < 0.5f ? in(2 * t) * 0.5f : out(2 * t - 1) * 0.5f + 0.5f;
}

// Needs n of at least 1; n = 3 multiplies twice.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// The in curve turned by half a circle: OutPow(0.5, 3) is 1 - 0.125 = 0.875.
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }

// The order must follow the values of Ease, because EaseFromName and EaseName convert between
// index and enum by a plain cast.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
  // Progress past either end holds the end value, which also keeps the square roots of the
  // circular curves from going negative.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return InPow(x, 3); }, [](float x) { return OutPow(x, 3); });
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return InPow(x, 4); }, [](float x) { return OutPow(x, 4); });
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return InPow(x, 5); }, [](float x) { return OutPow(x, 5); });
    // exp2(-10) is not quite 0, so the start is set explicitly; OutExpo does the same for its end.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 0.5f * (2 - std::exp2(-20 * t + 10));
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt((2 - t) * t);
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t)) : 0.5f * (std::sqrt(-(2 * t - 3) * (2 * t - 1)) + 1);
    // Negative until t reaches about 0.63, where the bracket changes sign; the lowest point is
    // about -0.1.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      // Halving the range would halve the overshoot as well; the larger factor brings it back to
      // about 0.1.
      const float s = kBackOvershoot * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic: {
      // The in-out form stretches the period by half, as in the original equations.
      const float p = kElasticPeriod * 1.5f;
      return InOut(t, [p](float x) { return InElastic(x, p); }, [p](float x) { return OutElastic(x, p); });
    }
    // The bounce played backwards and upside down, so the small hops come first.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1 - OutBounce(1 - x); }, OutBounce);
  }
  // Reached only by a value outside the enumeration, which then behaves as linear.
  return t;
}

// The match is exact, including case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  // A value outside the table, even a negative one, which the cast turns into a huge index, gives
  // an empty name.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace ws
