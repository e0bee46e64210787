// The ticket clock after the device's clock jumped: whatever the saved times, the count starts
// between 0 and the maximum and regeneration resumes within one period instead of freezing.
#include "core_fixture.h"

namespace ws {
namespace {

using nlohmann::json;

class TicketClockTest : public testing::CoreTest {};

TEST_F(TicketClockTest, SavedTimesFromAnotherClockNeverFreezeRegeneration) {
  const DateTime now = DateTime::FromParts(2026, 3, 1, 10, 0);
  const DateTime aYearAhead = now.AddMinutes(60.0 * 24 * 365);
  // The saved state and the count expected after one frame. A pause time a year ahead costs whole
  // periods until the count stops at 0. Twenty minutes ahead is less than one period and costs
  // nothing, and decades behind fill up to 20.
  const struct Case {
    const char* what;
    DateTime next, lastPause;
    int tickets;
    int expected;  // right after the start
  } cases[] = {
      {"forward a year, then back", aYearAhead.AddMinutes(12), aYearAhead.AddMinutes(12), 5, 0},
      {"far future", DateTime::MaxValue(), DateTime::MaxValue(), 7, 0},
      {"ahead less than a period", now.AddMinutes(20), now.AddMinutes(20), 5, 5},
      {"the epoch", DateTime::FromParts(1970, 1, 1), DateTime::FromParts(1970, 1, 1), 3, 20},
      {"the epoch, with a fresh period", now.AddMinutes(5), DateTime::FromParts(1970, 1, 1), 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json records;
    // Tickets regenerate only once the tutorial is done, so the save must say so.
    records["Main 1/TutorialManager"]["TutorialManager"] = json::array({Property("TutorialDone", "bool", true)});
    records["Main 1/TicketManager"]["TicketManager"] =
        json::array({Property("CurrentTickets", "int32", c.tickets), Property("nextEnergyTime", "datetime", c.next.ToString()),
                     Property("lastPauseTime", "datetime", c.lastPause.ToString())});
    WriteSave(records);
    // The save has to be written before the restart, and the station loaded after it, for the
    // records to be read at the start.
    Restart(now);
    testing::Station s = LoadStation();
    StepFrames(1);
    TicketManager& t = *s.tickets;
    EXPECT_EQ(t.CurrentTickets, c.expected);
    EXPECT_LE(t.GetNextEnergyTime(), DateTime::Now().AddMinutes(TicketManager::kMinutesPerTicket));
    EXPECT_LE(t.lastPauseTime, DateTime::Now());

    // A full count gains nothing, so one ticket is spent to set regeneration going.
    if (t.CurrentTickets >= t.GetMaxTickets()) t.UseTicket();
    const int32_t before = t.CurrentTickets;
    // The bound is inclusive: 31 one-minute steps for a 30-minute period. That passes any due time
    // within one period but is too short for a second ticket.
    for (int minute = 0; minute <= TicketManager::kMinutesPerTicket; ++minute) {
      clock->AdvanceSeconds(60);
      StepFrames(1);
    }
    EXPECT_EQ(t.CurrentTickets, before + 1) << "one ticket within one period";

    // The quit keeps times the next start can count from.
    engine->Quit();
    json saved = RecordOf("TicketManager");
    // A property is stored as name, type and value, so this is the value of the fourth one,
    // lastPauseTime.
    auto last = DateTime::Parse(saved[3][2].get<std::string>());
    ASSERT_TRUE(last.has_value());
    EXPECT_LE(*last, DateTime::Now().AddMinutes(TicketManager::kMinutesPerTicket));
  }
}

TEST_F(TicketClockTest, CatchUpAndRewardsSaturateAtTheLimits) {
  json records;
  records["Main 1/TutorialManager"]["TutorialManager"] = json::array({Property("TutorialDone", "bool", true)});
  // The count starts 47 below the int32 limit and the pause time lies almost 10,000 years back.
  // That is about 175 million periods, which would overflow if they were added in 32 bits before
  // the cap.
  records["Main 1/TicketManager"]["TicketManager"] = json::array(
      {Property("MaxTickets", "int32", 20), Property("CurrentTickets", "int32", 2147483600),
       Property("lastPauseTime", "datetime", DateTime::MinValue().ToString())});
  WriteSave(records);
  Restart(DateTime::MaxValue().AddMinutes(-60));
  testing::Station s = LoadStation();
  StepFrames(1);
  EXPECT_EQ(s.tickets->CurrentTickets, 20);  // the catch-up caps a count above the maximum
  // Rewards may go above the maximum of 20 but stop at the int32 limit. The second call adds to a
  // count that is already there.
  s.tickets->AddTickets(2147483647);
  s.tickets->AddTickets(5);
  EXPECT_EQ(s.tickets->CurrentTickets, 2147483647);
}

}  // namespace
}  // namespace ws
