// The local wall clock: date-times with microsecond precision, time spans, and clocks
// that tests and headless runs can drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

/// A signed span of time in microseconds. Arithmetic saturates instead of wrapping.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t micros) : us_(micros) {}
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  constexpr int64_t Microseconds() const { return us_; }
  /// Components, truncated toward zero like the platforms we mimic (-90 s: Minutes -1, Seconds -30).
  constexpr int Days() const { return static_cast<int>(us_ / 86'400'000'000LL); }
  constexpr int Hours() const { return static_cast<int>((us_ / 3'600'000'000LL) % 24); }
  constexpr int Minutes() const { return static_cast<int>((us_ / 60'000'000LL) % 60); }
  constexpr int Seconds() const { return static_cast<int>((us_ / 1'000'000LL) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((us_ / 1000) % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(us_) / 86'400e6; }
  constexpr double TotalHours() const { return static_cast<double>(us_) / 3'600e6; }
  constexpr double TotalMinutes() const { return static_cast<double>(us_) / 60e6; }
  constexpr double TotalSeconds() const { return static_cast<double>(us_) / 1e6; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
  constexpr TimeSpan operator-() const { return TimeSpan(us_ == INT64_MIN ? INT64_MAX : -us_); }

 private:
  int64_t us_ = 0;
};

/// A local date-time between 0001-01-01 and 9999-12-31, with microsecond precision.
/// The default value is the earliest representable date, as saved games expect.
class DateTime {
 public:
  constexpr DateTime() = default;
  static DateTime FromMicros(int64_t usSinceEpoch);
  /// Fields out of range are clamped into the representable range.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int microsecond = 0);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  /// The engine's current clock (the system's local time when no engine runs).
  static DateTime Now();

  constexpr int64_t Micros() const { return us_; }  // since 0001-01-01 00:00:00
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Microsecond() const;

  /// Additions clamp at MinValue / MaxValue rather than overflowing.
  DateTime Add(TimeSpan s) const;
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(us_ - o.us_); }  // never overflows in range
  DateTime operator+(TimeSpan s) const { return Add(s); }
  constexpr auto operator<=>(const DateTime&) const = default;

  /// "YYYY-MM-DDTHH:MM:SS.ffffff"
  std::string ToString() const;
  /// Accepts ToString's form, with or without the fraction; nullopt on anything else.
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  constexpr explicit DateTime(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};

/// Where "now" comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  /// The engine reports each frame's real (unscaled) time; simulated clocks follow it.
  virtual void OnFrame(double /*unscaledSeconds*/) {}
};

class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
};

/// A clock that stands still unless set or advanced; with `followFrames` it advances by the
/// engine's frame time, so a headless run's wall clock follows simulated time.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start = DateTime::FromParts(2026, 1, 1, 12, 0, 0), bool followFrames = true)
      : now_(start), follow_(followFrames) {}
  DateTime Now() const override { return now_; }
  void OnFrame(double s) override {
    if (follow_) now_ = now_.AddSeconds(s);
  }
  void Set(DateTime t) { now_ = t; }
  void Advance(TimeSpan s) { now_ = now_.Add(s); }
  void AdvanceSeconds(double s) { now_ = now_.AddSeconds(s); }
  void SetFollowFrames(bool f) { follow_ = f; }

 private:
  DateTime now_;
  bool follow_;
};

}  // namespace ws
