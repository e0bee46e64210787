// The easing curves against reference values of the classic equations.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"

namespace ws {
namespace {

// Compares every easing curve with a table of reference values at three points in time, and checks
// that each starts at 0, ends at 1 and holds those ends outside the range. Two further tests look
// at the shape of the bounce and at the conversion between curves and their names. The table has
// one row for each curve, which a compile-time check on its length guards.
struct EaseCase {
  Ease ease;
  // In the order of kT in the test below: for InQuad the third value is 0.8 squared, 0.64.
  float at[3];  // at t = 0.25, 0.5 and 0.8
};

// Worked out separately from the original (t, b, c, d) form of each equation.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.800000f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.690983f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.951057f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.904508f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.640000f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.960000f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.920000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.512000f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.992000f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.968000f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.409600f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.998400f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.987200f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.327680f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999680f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.994880f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.250000f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.996094f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.992188f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.400000f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.979796f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.958258f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.294198f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.092556f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, -0.125000f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 1.003906f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.697500f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.940000f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.886250f}},
};
// Compares lengths only: a new curve without a row stops the build, but a row repeated in place of
// another would pass.
static_assert(std::size(kCases) == kEaseCount, "every ease has reference values");

TEST(EaseTest, MatchesReferenceValuesAndEndsAtZeroAndOne) {
  constexpr float kT[3] = {0.25f, 0.5f, 0.8f};
  for (const EaseCase& c : kCases) {
    // Names the curve in any failure inside the loop, which the line number alone could not tell.
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    // The table is rounded to six decimals, so the tolerance covers that rounding and float error
    // but not a wrong constant.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(EaseValue(c.ease, kT[i]), c.at[i], 2e-5f) << "t = " << kT[i];
    // The bare formula for InExpo, 2^(10(t - 1)), gives about 0.00098 at 0, far outside this
    // tolerance, so the ends have to be met exactly.
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6f);
    // Progress outside 0..1 is held at the ends.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), EaseValue(c.ease, 0));
    // Matters most for curves that overshoot, such as OutBack, which would otherwise drift away
    // from 1 after the end.
    EXPECT_EQ(EaseValue(c.ease, 1.5f), EaseValue(c.ease, 1));
  }
}

TEST(EaseTest, OutBounceReachesTheEndInDiminishingBounces) {
  // Touches 1 at the end of each bounce, and each dip below it is shallower than the last.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);
  // The curve is made of parabolas that meet at 1, 2 and 2.5 parts of 2.75, where it touches 1.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2 / 2.75f), 1, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.5f / 2.75f), 1, 1e-5f);
  // The low points lie midway between touches, and each dip is a quarter of the one before: 1/4
  // below 1 here, then 1/16 and 1/64.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-5f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < kEaseCount; ++i) {
    // Relies on the enum running from 0 to kEaseCount - 1 without gaps.
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
  // Names are matched with their case, and an unknown one gives an empty optional and not the
  // default curve.
  EXPECT_EQ(EaseFromName("outbounce"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace ws
