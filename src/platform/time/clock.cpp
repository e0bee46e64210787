/*
 * Converts between calendar fields, text and a single count of microseconds since 0001-01-01.
 * Calendar work goes through DaysFromCivil and its inverse CivilFromDays, while the time of day is
 * plain division of what remains. Results that could leave the range are computed in 128 bits or
 * checked first, then saturated, so a DateTime built here stays between 0 and kMaxMicros.
 * DateTime::Now asks the engine's clock first and falls back to SystemClock.
 */
#include "platform/time/clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/objects/engine.h"

namespace ws {
namespace {
// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ typedef __int128 i128;
constexpr int64_t kUsPerDay = 86'400'000'000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;
constexpr int64_t kMaxMicros = 315'537'897'599'999'999LL;  // 9999-12-31 23:59:59.999999

int64_t Saturate(i128 v, int64_t lo, int64_t hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int64_t>(v);
}

// Howard Hinnant's civil-date algorithms, shifted to day 0 = 0001-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the very end of a year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Month lengths from March on follow (153 * mp + 2) / 5: March starts at day 0, April at 31, May
  // at 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080,
  // together 719468, so the result is exactly kUnixEpochDays.
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + kUnixEpochDays;
}
struct Civil {
  int y;
  unsigned m, d;
};
Civil CivilFromDays(int64_t days) {
  // Moves the origin to 0000-03-01: day 0 becomes z = 306, which works out below as month index
  // 10, day 1, hence 0001-01-01.
  int64_t z = days - kUnixEpochDays + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
  // era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(y + (m <= 2)), m, d};
}
}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
  double us = std::round(s * 1e6);
  // Only NaN differs from itself; it becomes a zero span.
  if (!(us == us)) return TimeSpan(0);
  // The limits sit just inside the int64_t range (about 9.223e18), because casting a double beyond
  // it is undefined.
  if (us >= 9.2e18) return TimeSpan(INT64_MAX);
  if (us <= -9.2e18) return TimeSpan(INT64_MIN);
  return TimeSpan(static_cast<int64_t>(us));
}
TimeSpan TimeSpan::operator+(TimeSpan o) const {
  return TimeSpan(Saturate(static_cast<i128>(us_) + o.us_, INT64_MIN, INT64_MAX));
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
  return TimeSpan(Saturate(static_cast<i128>(us_) - o.us_, INT64_MIN, INT64_MAX));
}

DateTime DateTime::FromMicros(int64_t us) { return DateTime(Saturate(us, 0, kMaxMicros)); }
DateTime DateTime::MaxValue() { return DateTime(kMaxMicros); }
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int micro) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, 31);
  i128 us = static_cast<i128>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) * kUsPerDay;
  // The time fields are not clamped but carried: hour 25 lands at 01:00 on the next day. Only the
  // total is limited to the range.
  us += (static_cast<i128>(hour) * 3600 + minute * 60 + second) * 1'000'000 + micro;
  return DateTime(Saturate(us, 0, kMaxMicros));
}
DateTime DateTime::Now() {
  if (Engine* e = Engine::Current()) return e->clock().Now();
  return SystemClock{}.Now();
}
int DateTime::Year() const { return CivilFromDays(us_ / kUsPerDay).y; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(us_ / kUsPerDay).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(us_ / kUsPerDay).d); }
// us_ is never negative, so these remainders need no correction for sign.
int DateTime::Hour() const { return static_cast<int>((us_ % kUsPerDay) / 3'600'000'000LL); }
int DateTime::Minute() const { return static_cast<int>((us_ % 3'600'000'000LL) / 60'000'000LL); }
int DateTime::Second() const { return static_cast<int>((us_ % 60'000'000LL) / 1'000'000LL); }
int DateTime::Microsecond() const { return static_cast<int>(us_ % 1'000'000LL); }
DateTime DateTime::Add(TimeSpan s) const {
  return DateTime(Saturate(static_cast<i128>(us_) + s.Microseconds(), 0, kMaxMicros));
}
std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}", Year(), Month(), Day(), Hour(), Minute(),
                     Second(), Microsecond());
}
std::optional<DateTime> DateTime::Parse(std::string_view t) {
  // Reads exactly len digits; signs and spaces fail, and so does a field running past the end.
  auto num = [&](size_t pos, size_t len, int& out) {
    if (pos + len > t.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + len; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s, frac = 0;
  // The length test comes first, as it makes the fixed positions safe to index.
  if (t.size() < 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' ||
      t[16] != ':')
    return std::nullopt;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, s))
    return std::nullopt;
  if (t.size() > 19) {
    // A bare trailing point and more than six fraction digits are refused, as is any other suffix,
    // such as a "Z".
    if (t[19] != '.' || t.size() == 20 || t.size() > 26) return std::nullopt;
    size_t digits = t.size() - 20;
    if (!num(20, digits, frac)) return std::nullopt;
    // Scales a short fraction to microseconds: ".25" reads as 25 and becomes 250000.
    for (size_t i = digits; i < 6; ++i) frac *= 10;
  }
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February is listed with 29 days, so the 29th needs the separate leap year test. Checking here
  // matters because FromParts would roll 30 February over into March.
  if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, frac);
}

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  auto us = duration_cast<microseconds>(now.time_since_epoch()).count();
  // localtime_r works in whole seconds, so the microseconds are split off here and added back to
  // the local fields below.
  std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
  std::tm local{};
  localtime_r(&secs, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, static_cast<int>(us % 1'000'000));
}

}  // namespace ws
