// Tickets: the start-up catch-up, regeneration at most once a frame, the countdown, spending
// with its events, and what reaches the save.
#include <string>
#include <vector>

#include "core_fixture.h"

namespace ws {
namespace {

using nlohmann::json;

class TicketTest : public testing::CoreTest {
 protected:
  static DateTime At(int hour, int minute) { return DateTime::FromParts(2026, 3, 1, hour, minute); }

  /// The game starts at `now` from a save in which the tutorial is done.
  testing::Station StartFromSave(DateTime now, int count, DateTime next, DateTime lastPause) {
    json records;
    records["Main 1/TutorialManager"]["TutorialManager"] = json::array({Property("TutorialDone", "bool", true)});
    records["Main 1/TicketManager"]["TicketManager"] =
        json::array({Property("CurrentTickets", "int32", count), Property("nextEnergyTime", "datetime", next.ToString()),
                     Property("lastPauseTime", "datetime", lastPause.ToString())});
    WriteSave(records);
    Restart(now);
    return LoadStation();
  }
};

TEST_F(TicketTest, AfterAQuitCatchUpAddsTheWholePeriodsAwayAndTheFirstTickTheDueTicket) {
  // Quit at 09:40 with five tickets and the next due at 10:00.
  StartFromSave(At(9, 40), 5, At(10, 0), At(9, 40));
  engine->StepFrames(1);
  engine->Quit();
  json saved = RecordOf("TicketManager");
  std::vector<std::string> names;
  for (const json& p : saved) names.push_back(p[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"MaxTickets", "CurrentTickets", "nextEnergyTime", "lastPauseTime"}));
  EXPECT_EQ(saved[3], Property("lastPauseTime", "datetime", At(10, 0).ToString()));

  Restart(At(11, 15));
  testing::Station s = LoadStation();
  StepFrames(1);
  // 75 minutes since 10:00: two whole periods, then the ticket that was due at 10:00.
  EXPECT_EQ(s.tickets->CurrentTickets, 8);
  EXPECT_EQ(s.tickets->GetMaxTickets(), 20);  // the record has its value
  EXPECT_NEAR((s.tickets->GetNextEnergyTime() - At(11, 45)).TotalSeconds(), 0, 0.1);
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 8);  // at most one ticket per frame
}

// The catch-up counts from the saved pause time, whatever the due time says.
TEST_F(TicketTest, TheCatchUpCountsWholePeriodsFromThePauseTime) {
  struct Case {
    DateTime now, next, lastPause;
    int expected;
  };
  const Case cases[] = {
      {At(11, 0), At(11, 30), At(10, 0), 7},  // two periods since the pause, the due ticket still to come
      {At(10, 15), At(10, 0), At(9, 0), 8},   // two since the pause, then the one due at 10:00
      {At(10, 0), At(10, 30), At(0, 0), 20},  // a night away fills up to the maximum
  };
  for (const Case& c : cases) {
    testing::Station s = StartFromSave(c.now, 5, c.next, c.lastPause);
    StepFrames(1);
    EXPECT_EQ(s.tickets->CurrentTickets, c.expected) << "from " << c.lastPause.ToString() << " to " << c.now.ToString();
  }
}

TEST_F(TicketTest, StartingBeforeTheDueTimeAddsNothingAndCountsDown) {
  testing::Station s = StartFromSave(At(9, 50), 5, At(10, 0), At(10, 0));
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 5);
  EXPECT_EQ(s.tickets->TicketText->text, "5");
  EXPECT_TRUE(s.tickets->TimerText->gameObject()->activeSelf());
  EXPECT_EQ(s.tickets->TimerText->text, "09 : 59");
  EXPECT_NEAR(s.tickets->progressBar->value(), 1.0 - 600.0 / 1800.0, 1e-3);
}

TEST_F(TicketTest, ARecordWithoutTheMaximumKeepsTwentyAndRewardsAboveItAreCappedAtStart) {
  testing::Station s = StartFromSave(At(10, 0), 25, At(10, 30), At(10, 0));
  StepFrames(1);
  EXPECT_EQ(s.tickets->GetMaxTickets(), 20);
  EXPECT_EQ(s.tickets->CurrentTickets, 20);
  EXPECT_EQ(s.tickets->TicketText->text, "20");
  EXPECT_FALSE(s.tickets->TimerText->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(s.tickets->progressBar->value(), 1.0f);
}

TEST_F(TicketTest, SpendingAtTheMaximumStartsAFreshPeriod) {
  testing::Station s = StartFromSave(At(10, 0), 20, At(10, 0), At(10, 0));
  StepSeconds(120);  // at the maximum the next due time keeps moving with the clock
  EXPECT_FALSE(s.tickets->TimerText->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(s.tickets->progressBar->value(), 1.0f);
  s.tickets->UseTicket();
  EXPECT_EQ(s.tickets->TicketText->text, "19");
  StepFrames(1);
  EXPECT_TRUE(s.tickets->TimerText->gameObject()->activeSelf());
  EXPECT_EQ(s.tickets->TimerText->text, "29 : 59");
  EXPECT_NEAR(s.tickets->progressBar->value(), 0.0f, 1e-4);
}

TEST_F(TicketTest, SuccessIsRaisedBeforeTheCountDropsAndOnlyASpentTicketIsSaved) {
  testing::Station s = StartFromSave(At(10, 0), 1, At(10, 30), At(10, 0));
  std::vector<std::string> calls;
  s.tickets->OnPurchaseTicketSuccess.Subscribe([&] { calls.push_back("success at " + std::to_string(s.tickets->CurrentTickets)); });
  s.tickets->OnPurchaseTicketFailure.Subscribe([&] { calls.push_back("failure at " + std::to_string(s.tickets->CurrentTickets)); });
  s.tickets->UseTicket();
  EXPECT_EQ(RecordOf("TicketManager")[1], Property("CurrentTickets", "int32", 0));

  std::filesystem::remove(savePath());
  s.tickets->UseTicket();
  s.tickets->AddTickets(3);  // a reward reaches the store only with the next save
  EXPECT_EQ(calls, (std::vector<std::string>{"success at 1", "failure at 0"}));
  EXPECT_EQ(s.tickets->CurrentTickets, 3);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(TicketTest, ARegeneratedTicketIsSavedAtOnce) {
  testing::Station s = StartFromSave(At(9, 59), 5, At(10, 0), At(10, 0));
  StepFrames(1);
  std::filesystem::remove(savePath());
  clock->Set(At(10, 0));
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 6);
  EXPECT_EQ(RecordOf("TicketManager")[1], Property("CurrentTickets", "int32", 6));
}

TEST_F(TicketTest, AClockSetBackCostsWholePeriodsButNeverDrivesTheCountBelowZero) {
  struct Case {
    int minutesAway;  // negative: the clock now reads earlier than the quit
    int expected;
  };
  const Case cases[] = {{-29, 5}, {-31, 4}, {-61, 3}, {-60 * 24 * 365, 0}};
  for (const Case& c : cases) {
    testing::Station s = StartFromSave(At(10, 0).AddMinutes(c.minutesAway), 5, At(10, 0), At(10, 0));
    StepFrames(1);
    EXPECT_EQ(s.tickets->CurrentTickets, c.expected) << c.minutesAway << " minutes";
  }
}

TEST_F(TicketTest, ExtremeSavedDatesNeitherOverflowNorCrash) {
  // The last date survives a save as text.
  ASSERT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.999999");
  ASSERT_EQ(DateTime::Parse(DateTime::MaxValue().ToString()), DateTime::MaxValue());
  struct Case {
    DateTime now, next, lastPause;
    int expected;
    const char* countdown;
  };
  const Case cases[] = {
      // A first run: at the maximum, a full period ahead.
      {At(10, 0), DateTime::MinValue(), DateTime::MinValue(), 20, "30 : 00"},
      // The clock at the last date: the next ticket cannot be due after it.
      {DateTime::MaxValue(), DateTime::MinValue(), DateTime::MinValue(), 20, "00 : 00"},
      // Set back as far as it goes: the saved due time is brought back, the next ticket comes
      // within one period rather than in almost 10,000 years.
      {DateTime::MinValue(), DateTime::MaxValue(), DateTime::MaxValue(), 0, "29 : 59"},
  };
  for (const Case& c : cases) {
    testing::Station s = StartFromSave(c.now, 5, c.next, c.lastPause);
    StepFrames(2);
    EXPECT_EQ(s.tickets->CurrentTickets, c.expected) << c.now.ToString() << " after " << c.lastPause.ToString();
    EXPECT_EQ(s.tickets->CountdownText(), c.countdown) << c.now.ToString();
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
  EXPECT_FALSE(s.tickets->TimerText->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ws
