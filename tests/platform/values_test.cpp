// Events, randomness and date-times.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/event.h"
#include "platform/base/random.h"
#include "platform/time/clock.h"

namespace ws {
namespace {

// Checks the value types and helpers that other code leans on: events whose handler list changes
// during a raise, subscriptions that may outlive their event, seeded random ranges, and date
// arithmetic that clamps at its limits. The tests share no fixture; the random ones set their own
// seed, so results repeat from run to run.
TEST(EventTest, RaisesInOrderAndIsSafeToUnsubscribeWhileRaising) {
  Event<> e;
  std::vector<int> calls;
  // Declared before the first handler, which captures it by reference and reads the real token
  // only when raised.
  Event<>::Token second = 0;
  e.Subscribe([&] { calls.push_back(1); e.Unsubscribe(second); });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Subscribe([&] { calls.push_back(3); e.Subscribe([&] { calls.push_back(4); }); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // removed before its turn; added ones wait
  calls.clear();
  e.Raise();
  // The 4 appears once: this raise adds another such handler, but that one waits for the next
  // raise.
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
}

TEST(EventTest, ScopedSubscriptionEndsAndOutlivesItsEvent) {
  int n = 0;
  auto e = std::make_unique<Event<int>>();
  {
    Event<int>::Subscription s(*e, [&](int v) { n += v; });
    e->Raise(2);
  }
  // The subscription ended with its block, so the 5 is not added.
  e->Raise(5);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(e->HasSubscribers());
  Event<int>::Subscription late(*e, [&](int v) { n += v; });
  e.reset();
  late.Reset();  // the event is gone: harmless
  EXPECT_FALSE(late.active());
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeBothEnds) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  SeededRandom a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(100), b.Next(100));
}

TEST(DateTimeTest, SpansHaveComponentsAndFractionalTotals) {
  DateTime a = DateTime::FromParts(2026, 3, 1, 10, 0, 0);
  DateTime b = DateTime::FromParts(2026, 3, 1, 11, 15, 30);
  TimeSpan s = b - a;
  EXPECT_EQ(s.Minutes(), 15);
  EXPECT_EQ(s.Hours(), 1);
  EXPECT_EQ(s.Seconds(), 30);
  // Minutes() is the part left after whole hours, while the total counts everything: 60 + 15 +
  // 0.5.
  EXPECT_DOUBLE_EQ(s.TotalMinutes(), 75.5);
  EXPECT_EQ(a.AddMinutes(30).Minute(), 30);
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddMinutes(24 * 60).Month(), 3);  // leap day
}

TEST(DateTimeTest, ExtremesSaturateInsteadOfOverflowing) {
  DateTime min = DateTime::MinValue();
  EXPECT_EQ(min, DateTime());
  EXPECT_EQ(min.Year(), 1);
  EXPECT_EQ(min.AddMinutes(-30), min);
  EXPECT_EQ(DateTime::MaxValue().AddMinutes(30), DateTime::MaxValue());
  TimeSpan huge = DateTime::MaxValue() - min;
  EXPECT_GT(huge.TotalMinutes() / 30.0, 1e8);
  EXPECT_EQ(min.Add(TimeSpan(INT64_MAX)), DateTime::MaxValue());
  // One microsecond past the largest span stays at the largest instead of wrapping to a negative
  // one.
  EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).Microseconds(), INT64_MAX);
}

TEST(DateTimeTest, RoundTripsThroughTextAndRejectsGarbage) {
  DateTime t = DateTime::FromParts(2026, 12, 23, 4, 5, 6, 789);
  auto back = DateTime::Parse(t.ToString());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  EXPECT_EQ(DateTime::Parse("2026-12-23T04:05:06")->Second(), 6);
  // Among these are a month 13, a 30 February, an hour 24, a decimal point with no digits after it
  // and a year 0.
  for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-01T24:00:00",
                          "2026-01-01T00:00:00.", "0000-01-01T00:00:00"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
}  // namespace ws
