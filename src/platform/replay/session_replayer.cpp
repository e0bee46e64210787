/*
 * Walks the recorded items in order with `next_` and feeds them to the engine. StepFrame applies
 * items until it meets a run of steps, hands the journal the answers for the frame, runs it, and
 * then applies what follows up to the next run. Checkpoints met on the way are compared in Apply,
 * and the result gathers in `outcome_`, which Run returns and Describe puts into words.
 * PrepareEngine has to come before the constructor, which picks up the clock set there.
 */
#include "platform/replay/session_replayer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/replay/service_journal.h"
#include "platform/time/clock.h"
#include "platform/ui/screen.h"

namespace ws {

void SessionReplayer::PrepareEngine(Engine& engine, const RecordingHeader& h) {
  Random::BeginRun(h.seed);
  engine.SetClock(std::make_unique<FakeClock>(DateTime::FromMicros(h.clockStartMicros), !h.clockFollowsSteps));
  Screen& screen = engine.Get<Screen>();
  screen.SetSize(h.width, h.height);
  screen.dpiValue = h.dpi;
  engine.Get<Input>().SetMousePresent(h.mousePresent);
  engine.headless = h.headless;
  engine.Get<ServiceJournal>().Start(ServiceJournal::Mode::Replay);
}

// The recording is kept by reference and must outlive the replayer. If the engine's clock is not a
// FakeClock the cast gives null, and StepFrame then leaves the clock alone.
SessionReplayer::SessionReplayer(Engine& engine, const Recording& recording, std::function<StateParts()> stateHash)
    : engine_(engine), recording_(recording), stateHash_(std::move(stateHash)) {
  // The window's clock moves by each whole step, as it did while recording.
  if (recording.header.clockFollowsSteps) steppedClock_ = dynamic_cast<FakeClock*>(&engine.clock());
}

SessionReplayer::~SessionReplayer() = default;

// Looks ahead without moving `next_`. Runs with a count of 0 are passed over, as StepFrame's loop
// does, so the value is that of a frame which will really run.
float SessionReplayer::nextDt() const {
  if (left_ > 0) return dt_;
  for (size_t i = next_; i < recording_.items.size(); ++i)
    if (const auto* s = std::get_if<RecordedSteps>(&recording_.items[i]); s && s->count > 0) return s->dt;
  return 0;
}

void SessionReplayer::Apply(const RecordedItem& item) {
  if (const auto* e = std::get_if<InputEvent>(&item)) {
    engine_.Get<Input>().Feed(*e);
    // The frame that will first see the input: fed after 41 finished frames, it is noted as 42.
    // Host actions below are stamped the same way.
    lastInput_ = outcome_.frames + 1;
  } else if (const auto* h = std::get_if<RecordedHost>(&item)) {
    switch (h->kind) {
      case RecordedHost::Kind::Screen: {
        Screen& s = engine_.Get<Screen>();
        s.SetSize(h->width, h->height);
        s.dpiValue = h->dpi;
        s.safeAreaPx = h->safeArea;
        break;
      }
      case RecordedHost::Kind::Pause:
        // The caller has already moved `next_` past this item, so the answers gathered are those
        // written right behind it. They must be in the journal before the engine acts, as the
        // services may be asked during the action. The same holds for quitting and scene loads.
        TakeAnswers();
        engine_.SetPaused(h->flag);
        break;
      case RecordedHost::Kind::Quit:
        TakeAnswers();
        engine_.Quit();
        break;
      case RecordedHost::Kind::LoadScene:
        TakeAnswers();
        engine_.LoadScene(h->scene, h->flag ? LoadSceneMode::Additive : LoadSceneMode::Single);
        break;
      case RecordedHost::Kind::MousePresent: engine_.Get<Input>().SetMousePresent(h->flag); break;
      case RecordedHost::Kind::Clock: engine_.AdvanceClock(h->micros); break;
      default: break;
    }
    lastInput_ = outcome_.frames + 1;
  } else if (const auto* a = std::get_if<RecordedService>(&item)) {
    // Answers given during a frame or an action are not delivered from here; TakeAnswers hands
    // those over.
    if (a->when == RecordedService::When::BetweenFrames) engine_.Get<ServiceJournal>().DeliverNow(*a);
  } else if (const auto* c = std::get_if<RecordedCheckpoint>(&item)) {
    // Without a hash function checkpoints are neither compared nor counted, and the outcome stays
    // matched.
    if (!stateHash_) return;
    const StateParts now = stateHash_();
    // One bit for each part, so the type has room for eight. If parts 0 and 2 differ, the mask is
    // 1 + 4 = 5.
    uint8_t differ = 0;
    for (int i = 0; i < kStateParts; ++i)
      if (now[static_cast<size_t>(i)] != c->parts[static_cast<size_t>(i)]) differ |= static_cast<uint8_t>(1 << i);
    ++outcome_.checkpoints;
    // Just the first difference is described; later checkpoints still raise the count but leave
    // these fields as they are.
    if (differ && outcome_.matched) {
      outcome_.matched = false;
      outcome_.firstDifference = outcome_.frames;
      outcome_.differingParts = differ;
      outcome_.lastInputBefore = lastInput_;
      for (int i = 0; i < engine_.sceneCount(); ++i) outcome_.scenes.push_back(engine_.GetSceneAt(i)->name());
    }
  }
}

void SessionReplayer::TakeAnswers() {
  // What the services answered during an action (a frame, a scene load between frames) was
  // written right after it.
  const auto& items = recording_.items;
  std::vector<RecordedService> due;
  while (next_ < items.size()) {
    const auto* a = std::get_if<RecordedService>(&items[next_]);
    if (!a || a->when == RecordedService::When::BetweenFrames) break;
    due.push_back(*a);
    ++next_;
  }
  engine_.Get<ServiceJournal>().Due(std::move(due));
}

bool SessionReplayer::StepFrame() {
  const auto& items = recording_.items;
  // A loop, because a run with a count of 0 leaves `left_` at 0 and the search has to go on.
  while (left_ == 0) {
    if (next_ >= items.size()) return false;
    const RecordedItem& item = items[next_++];
    if (const auto* s = std::get_if<RecordedSteps>(&item)) {
      left_ = s->count;
      dt_ = s->dt;
    } else {
      Apply(item);
    }
  }
  // Answers stand behind the whole run, so they belong to its last frame. In a run of 3, the first
  // two frames get an empty list and the third gets the answers.
  if (left_ == 1) TakeAnswers();
  else engine_.Get<ServiceJournal>().Due({});
  // Moved before the step, so that the frame already sees its own time.
  if (steppedClock_) steppedClock_->AdvanceSeconds(dt_);
  engine_.Step(dt_);
  --left_;
  // Counted before the items below are applied: a checkpoint behind the 60th frame reports 60, and
  // an input there is stamped 61.
  ++outcome_.frames;
  // What came between this frame and the next (a checkpoint first) is applied now, so that a
  // difference is found at its frame and the end's quit runs after the last frame.
  while (left_ == 0 && next_ < items.size() && !std::holds_alternative<RecordedSteps>(items[next_])) Apply(items[next_++]);
  return true;
}

// After a stop the position is kept, so StepFrame can go on from there. The outcome stays
// unmatched, so another Run that stops at differences runs one frame at most.
const ReplayOutcome& SessionReplayer::Run(bool stopAtDifference) {
  while (StepFrame())
    if (stopAtDifference && !outcome_.matched) break;
  return outcome_;
}

// With no checkpoint compared it still reads as a match, of 0 hashes.
std::string SessionReplayer::Describe(const std::vector<std::string>& names) const {
  if (outcome_.matched) return fmt::format("all {} state hashes matched over {} frames", outcome_.checkpoints, outcome_.frames);
  std::string parts;
  int count = 0;
  for (int i = 0; i < kStateParts; ++i) {
    if (!(outcome_.differingParts & (1 << i))) continue;
    // A part beyond the given names shows its index: a mask of 5 with a single name gives that
    // name and "part 2".
    const std::string name = static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : fmt::format("part {}", i);
    parts += (count++ ? ", " : "") + name;
  }
  return fmt::format("the state differs at frame {} in {} (the last input before it went in at frame {}; the "
                     "scenes loaded: {})",
                     outcome_.firstDifference, parts, outcome_.lastInputBefore, fmt::join(outcome_.scenes, ", "));
}

}  // namespace ws
