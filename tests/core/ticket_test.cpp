// Tickets: the start-up catch-up, regeneration at most once a frame, the countdown, and
// spending with its events.
#include <string>
#include <vector>

#include "core_fixture.h"

namespace ws {
namespace {

class TicketTest : public testing::CoreTest {
 protected:
  DateTime At(int hour, int minute) const { return DateTime::FromParts(2026, 3, 1, hour, minute); }

  /// A station whose tutorial is done, restarted at `now` after a quit at `quit` with `count`.
  testing::Station Restart(DateTime now, DateTime quit, int count) {
    clock->Set(now);
    return LoadStation([&](Engine&, testing::Station& s) {
      s.tutorial->TutorialDone = true;
      s.tickets->CurrentTickets = count;
      s.tickets->lastPauseTime = quit;
    });
  }
};

TEST_F(TicketTest, CatchUpCountsWholePeriodsAwayAndTheFirstTickAddsTheDueTicket) {
  testing::Station s = Restart(At(11, 15), At(10, 0), 5);
  StepFrames(1);
  // 75 minutes away: two whole periods, then the ticket that was due at 10:00.
  EXPECT_EQ(s.tickets->CurrentTickets, 8);
  EXPECT_EQ((s.tickets->GetNextEnergyTime() - At(11, 45)).Microseconds() / 1000, 16);  // one frame after 11:45
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 8);  // at most one ticket per frame
}

TEST_F(TicketTest, RewardsAboveTheMaximumAreCappedAtTheNextStart) {
  testing::Station s = Restart(At(10, 0), At(10, 0), 25);
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 20);
  EXPECT_FLOAT_EQ(s.tickets->ProgressValue(), 1.0f);
}

TEST_F(TicketTest, SpendingAtTheMaximumStartsAFreshPeriod) {
  testing::Station s = Restart(At(10, 0), At(10, 0), 20);
  StepSeconds(120);  // at the maximum the next due time keeps moving with the clock
  int spawned = 0;
  s.tickets->OnPurchaseTicketSuccess.Subscribe([&] { ++spawned; });
  s.tickets->UseTicket();
  EXPECT_EQ(s.tickets->CurrentTickets, 19);
  StepFrames(1);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(s.tickets->CountdownText(), "29 : 59");
  EXPECT_NEAR(s.tickets->ProgressValue(), 0.0f, 1e-4);
}

TEST_F(TicketTest, SuccessIsRaisedBeforeTheCountDropsAndFailureOnlyWithNoneLeft) {
  testing::Station s = Restart(At(10, 0), At(10, 0), 1);
  std::vector<std::string> calls;
  s.tickets->OnPurchaseTicketSuccess.Subscribe([&] { calls.push_back("success at " + std::to_string(s.tickets->CurrentTickets)); });
  s.tickets->OnPurchaseTicketFailure.Subscribe([&] { calls.push_back("failure at " + std::to_string(s.tickets->CurrentTickets)); });
  s.tickets->UseTicket();
  s.tickets->UseTicket();
  EXPECT_EQ(calls, (std::vector<std::string>{"success at 1", "failure at 0"}));
  EXPECT_EQ(s.tickets->CurrentTickets, 0);
}

TEST_F(TicketTest, AClockSetBackCostsWholePeriodsButNeverDrivesTheCountBelowZero) {
  struct Case {
    int minutesAway;  // negative: the clock now reads earlier than the quit
    int expected;     // after the catch-up and the first tick's due ticket
  };
  const Case cases[] = {{-29, 5 + 1}, {-31, 4 + 1}, {-61, 3 + 1}, {-60 * 24 * 365, 0 + 1}};
  for (const Case& c : cases) {
    testing::Station s = Restart(At(10, 0).AddMinutes(c.minutesAway), At(10, 0), 5);
    StepFrames(1);
    EXPECT_EQ(s.tickets->CurrentTickets, c.expected) << c.minutesAway << " minutes";
  }
}

TEST_F(TicketTest, ExtremeSavedDatesNeitherOverflowNorCrash) {
  struct Case {
    DateTime now;
    DateTime quit;
    int expected;
  };
  const Case cases[] = {
      {At(10, 0), DateTime::MinValue(), 20},            // a first run: the quit is the earliest date
      {DateTime::MaxValue(), DateTime::MinValue(), 20},  // and the clock at the latest
      {DateTime::MinValue(), DateTime::MaxValue(), 1},   // the clock set back as far as it goes
  };
  for (const Case& c : cases) {
    testing::Station s = Restart(c.now, c.quit, 5);
    StepFrames(1);
    EXPECT_EQ(s.tickets->CurrentTickets, c.expected) << c.now.ToString() << " after " << c.quit.ToString();
    EXPECT_GE(s.tickets->GetNextEnergyTime(), c.now);
    EXPECT_NO_THROW(s.tickets->CountdownText());
  }
}

TEST_F(TicketTest, NothingRegeneratesBeforeTheTutorialIsDone) {
  clock->Set(At(12, 0));
  testing::Station s = LoadStation([&](Engine&, testing::Station& st) {
    st.tickets->CurrentTickets = 2;
    st.tickets->lastPauseTime = At(9, 0);
  });
  StepSeconds(5);
  clock->Set(At(15, 0));
  StepFrames(3);
  EXPECT_EQ(s.tickets->CurrentTickets, 2);
  EXPECT_EQ(s.tickets->GetNextEnergyTime(), DateTime::MinValue());
}

}  // namespace
}  // namespace ws
