// The platform services as inputs of a recorded session. While recording, a wrapper stands
// around each service (advertising, the games service, connectivity, the web browser): the
// game's calls go through to the real one, and every answer the game gets (a listener's
// callback, a sign-in result, a finished ping, a query whose answer changed, whether a page
// opened) is written down with where it came: during which of the game's calls, in the
// service's per-frame update, or between frames. While replaying, the same wrappers give the
// game the written answers at the same points; the local advertising and games service still
// run behind them, muzzled, so that the ad overlay and the achievements file go as they went;
// no ping leaves the machine and no page opens.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/objects/engine.h"
#include "platform/replay/recording.h"

namespace ws {

/// Service ids and answer kinds as the recording stores them.
namespace service_answer {
enum Service : uint8_t { Ads = 0, Games = 1, Network = 2, Browser = 3 };
enum Ads : uint8_t { InitComplete, InitFailed, Loaded, LoadFailed, ShowFailure, ShowStart, ShowClick, ShowComplete,
                     AdsInitialized, AdsSupported };
enum Games : uint8_t { SignedIn, Reported, Activated, Authenticated };
enum Network : uint8_t { Reachability, PingDone };
enum Browser : uint8_t { Opened };
}  // namespace service_answer

/// An engine facility, so that it lives as long as the services it wraps.
class ServiceJournal final : public Subsystem {
 public:
  enum class Mode { Off, Record, Replay };
  explicit ServiceJournal(Engine& engine) : engine_(engine) {}

  /// Puts the wrappers in place around the engine's services (once).
  void Start(Mode mode);
  Mode mode() const { return mode_; }
  Engine& engine() { return engine_; }

  /// Recording: where the answers go.
  std::function<void(const RecordedService&)> sink;
  /// Recording: once before each frame, for answers that came between frames (a test's fake).
  void BetweenFrames();

  /// Replay: the answers given during the frame about to run.
  void Due(std::vector<RecordedService> answers);
  /// Replay: an answer given between frames, delivered now.
  void DeliverNow(const RecordedService& answer);

  // For the wrappers.
  void Record(uint8_t service, uint8_t kind, RecordedService::When when, uint32_t call, std::vector<int64_t> ints,
              std::vector<std::string> texts = {});
  /// Replay: takes the due answer of `service` given during call `call` (InCall) or, with
  /// `call` unset, the next one given in the update; false when there is none.
  bool Take(uint8_t service, RecordedService::When when, uint32_t call, RecordedService& out);

  class Wrapper {
   public:
    virtual ~Wrapper() = default;
    virtual void Deliver(const RecordedService& answer) = 0;
    virtual void PollBetweenFrames() {}
  };

 private:
  Engine& engine_;
  Mode mode_ = Mode::Off;
  std::vector<RecordedService> due_;
  Wrapper* wrappers_[4] = {};
};

}  // namespace ws
