#include "app/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace ws::app {

namespace {

constexpr double kTau = 6.283185307179586;

struct Builder {
  int rate;
  std::vector<float> out;
  explicit Builder(int r, double seconds) : rate(r), out(static_cast<size_t>(seconds * r), 0.f) {}
  double t(size_t i) const { return static_cast<double>(i) / rate; }

  /// A bell-like tone: a few inharmonic partials decaying at their own rates.
  void Bell(double start, double freq, double gain, double decay) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.15}, {8.93, 0.06}};
    size_t from = static_cast<size_t>(start * rate);
    for (size_t i = from; i < out.size(); ++i) {
      double s = t(i - from);
      double attack = std::min(1.0, s / 0.004);
      double v = 0;
      for (auto& p : kPartials) v += p[1] * std::sin(kTau * freq * p[0] * s) * std::exp(-s / (decay / (1 + p[0] * 0.3)));
      out[i] += static_cast<float>(gain * attack * v);
    }
  }
  /// A soft tone (sine with a little third harmonic) under an attack / release envelope.
  void Tone(double start, double length, double freq, double gain, double attack, double release) {
    size_t from = static_cast<size_t>(start * rate), to = std::min(out.size(), static_cast<size_t>((start + length) * rate));
    for (size_t i = from; i < to; ++i) {
      double s = t(i - from);
      double env = std::min({1.0, s / attack, (length - s) / release});
      double v = std::sin(kTau * freq * s) + 0.12 * std::sin(3 * kTau * freq * s);
      out[i] += static_cast<float>(gain * std::max(0.0, env) * v);
    }
  }
  /// A tone that falls from base + sweep towards base (at the rate of `sweepTime`) and dies
  /// away by `decay`, after an `attack` (seconds).
  void Chirp(double base, double sweep, double sweepTime, double decay, double attack) {
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      double s = t(i);
      phase += kTau * (base + sweep * std::exp(-s / sweepTime)) / rate;
      out[i] = static_cast<float>(std::sin(phase) * std::exp(-s / decay) * std::min(1.0, s / attack));
    }
  }
  void Normalize(double peak) {
    float m = 0;
    for (float v : out) m = std::max(m, std::fabs(v));
    if (m > 0)
      for (float& v : out) v = static_cast<float>(v / m * peak);
  }
};

std::vector<float> Pop(int rate) {
  Builder b(rate, 0.12);
  b.Chirp(200, 500, 0.025, 0.03, 0.002);
  b.Normalize(0.7);
  return b.out;
}

std::vector<float> Whoosh(int rate) {
  Builder b(rate, 0.45);
  uint32_t noise = 0x12345678u;
  double low = 0, band = 0;
  for (size_t i = 0; i < b.out.size(); ++i) {
    double s = b.t(i) / 0.45;
    noise = noise * 1664525u + 1013904223u;
    double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    // A resonant filter swept up and back down, under a swell.
    double f = 300 + 2500 * std::sin(std::min(1.0, s) * 3.14159);
    double k = 2 * std::sin(3.14159 * f / rate);
    low += k * band;
    band += k * (white - low - 0.7 * band);
    b.out[i] = static_cast<float>(band * std::pow(std::sin(3.14159 * s), 2));
  }
  b.Normalize(0.5);
  return b.out;
}

std::vector<float> Music(int rate) {
  // Eight seconds of slow chords (C, A minor, F, G) whose envelopes fade to zero at each
  // chord's edge, so the loop joins without a click.
  constexpr double kChord = 2.0;
  static constexpr double kChords[4][3] = {{261.63, 329.63, 392.00}, {220.00, 261.63, 329.63},
                                           {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
  Builder b(rate, 4 * kChord);
  for (int c = 0; c < 4; ++c) {
    for (double f : kChords[c]) b.Tone(c * kChord, kChord, f, 0.2, 0.6, 0.6);
    b.Tone(c * kChord, kChord, kChords[c][0] / 2, 0.25, 0.5, 0.5);
    // a quiet bell on the first beat of each chord
    b.Bell(c * kChord + 0.02, kChords[c][2] * 2, 0.05, 0.5);
  }
  for (size_t i = 0; i < b.out.size(); ++i) {  // the last bell's tail must not cross the loop point
    double toEnd = static_cast<double>(b.out.size() - i) / rate;
    if (toEnd < 0.05) b.out[i] *= static_cast<float>(toEnd / 0.05);
  }
  b.Normalize(0.22);
  return b.out;
}

std::vector<float> Chime(int rate) {
  Builder b(rate, 1.0);
  b.Bell(0, 1046.5, 0.6, 0.5);
  b.Bell(0.09, 1568.0, 0.4, 0.45);
  b.Normalize(0.6);
  return b.out;
}

std::vector<float> Coin(int rate) {
  Builder b(rate, 0.45);
  b.Tone(0, 0.07, 987.77, 0.5, 0.002, 0.01);
  b.Tone(0.07, 0.35, 1318.5, 0.5, 0.002, 0.3);
  b.Normalize(0.5);
  return b.out;
}

std::vector<float> Victory(int rate) {
  Builder b(rate, 1.4);
  const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) b.Bell(i * 0.12, notes[i], 0.5, i == 3 ? 0.6 : 0.3);
  b.Normalize(0.6);
  return b.out;
}

std::vector<float> Lose(int rate) {
  Builder b(rate, 1.0);
  const double notes[3] = {392.0, 329.63, 261.63};
  for (int i = 0; i < 3; ++i) b.Tone(i * 0.18, i == 2 ? 0.6 : 0.2, notes[i], 0.5, 0.01, 0.12);
  b.Normalize(0.5);
  return b.out;
}

std::vector<float> Click(int rate) {
  // A short wooden tick: a high partial that dies in a few milliseconds.
  Builder b(rate, 0.06);
  for (size_t i = 0; i < b.out.size(); ++i) {
    double s = b.t(i);
    b.out[i] = static_cast<float>(std::sin(kTau * 1800 * s) * std::exp(-s / 0.008) +
                                  0.5 * std::sin(kTau * 900 * s) * std::exp(-s / 0.015));
  }
  b.Normalize(0.5);
  return b.out;
}

std::vector<float> Purchase(int rate) {
  // The till: two quick high bells, then a bright one that rings on.
  Builder b(rate, 0.9);
  b.Bell(0, 1760, 0.4, 0.08);
  b.Bell(0.07, 1760, 0.4, 0.08);
  b.Bell(0.16, 2637, 0.6, 0.5);
  b.Normalize(0.55);
  return b.out;
}

std::vector<float> LevelUp(int rate) {
  // A quick rising arpeggio that lands on a held octave.
  Builder b(rate, 1.1);
  const double notes[5] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
  for (int i = 0; i < 5; ++i) b.Tone(i * 0.07, i == 4 ? 0.7 : 0.12, notes[i], 0.5, 0.005, i == 4 ? 0.5 : 0.05);
  b.Normalize(0.55);
  return b.out;
}

std::vector<float> Sparkle(int rate) {
  // Small bells falling from high to higher, scattered like glitter.
  Builder b(rate, 0.9);
  const double notes[6] = {2093.0, 2637.0, 3136.0, 2349.3, 2793.8, 3520.0};
  for (int i = 0; i < 6; ++i) b.Bell(i * 0.055, notes[i], 0.3, 0.18);
  b.Normalize(0.45);
  return b.out;
}

std::vector<float> Whistle(int rate) {
  // A steam whistle: a chord of three pipes with breath in it, swelling and fading.
  Builder b(rate, 0.9);
  uint32_t noise = 0x9e3779b9u;
  for (size_t i = 0; i < b.out.size(); ++i) {
    double s = b.t(i);
    noise = noise * 1664525u + 1013904223u;
    double breath = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    double env = std::min({1.0, s / 0.06, (0.9 - s) / 0.25});
    double v = std::sin(kTau * 554.4 * s) + 0.8 * std::sin(kTau * 659.3 * s) + 0.6 * std::sin(kTau * 830.6 * s);
    b.out[i] = static_cast<float>(std::max(0.0, env) * (v + 0.25 * breath));
  }
  b.Normalize(0.45);
  return b.out;
}

std::vector<float> Drop(int rate) {
  // A soft plop: a low tone falling quickly.
  Builder b(rate, 0.2);
  b.Chirp(140, 260, 0.04, 0.06, 0.003);
  b.Normalize(0.7);
  return b.out;
}

std::vector<float> Start(int rate) {
  // Ready, go: a low bell and a higher one.
  Builder b(rate, 0.8);
  b.Bell(0, 659.25, 0.5, 0.25);
  b.Bell(0.18, 987.77, 0.6, 0.45);
  b.Normalize(0.55);
  return b.out;
}

bool Has(std::string_view lower, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return lower.find(w) != std::string_view::npos; });
}

}  // namespace

std::vector<SoundClip> SynthesizeClips(int rate) {
  std::vector<SoundClip> clips;
  clips.push_back({"pop", Pop(rate)});
  clips.push_back({"chime", Chime(rate)});
  clips.push_back({"whoosh", Whoosh(rate)});
  clips.push_back({"coin", Coin(rate)});
  clips.push_back({"victory", Victory(rate)});
  clips.push_back({"lose", Lose(rate)});
  clips.push_back({"click", Click(rate)});
  clips.push_back({"purchase", Purchase(rate)});
  clips.push_back({"levelup", LevelUp(rate)});
  clips.push_back({"sparkle", Sparkle(rate)});
  clips.push_back({"whistle", Whistle(rate)});
  clips.push_back({"drop", Drop(rate)});
  clips.push_back({"start", Start(rate)});
  clips.push_back({"music", Music(rate), true});
  return clips;
}

const SoundClip* PickClip(const std::vector<SoundClip>& clips, std::string_view soundName) {
  if (clips.empty()) return nullptr;
  std::string lower(soundName);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto named = [&](std::string_view n) -> const SoundClip* {
    for (auto& c : clips)
      if (c.name == n) return &c;
    return nullptr;
  };
  if (const SoundClip* exact = named(lower)) return exact;
  if (Has(lower, {"music", "bgm", "background", "loop", "theme"})) return named("music");
  if (Has(lower, {"purchase", "buy", "till", "hire"})) return named("purchase");
  if (Has(lower, {"level"})) return named("levelup");
  if (Has(lower, {"sparkle", "appear", "decoration"})) return named("sparkle");
  if (Has(lower, {"whistle", "horn"})) return named("whistle");
  if (Has(lower, {"drop", "place"})) return named("drop");
  if (Has(lower, {"button", "click", "tap"})) return named("click");
  if (Has(lower, {"coin", "cash", "money", "reward", "pay", "collect", "gem"})) return named("coin");
  if (Has(lower, {"win", "victory", "success", "prize"})) return named("victory");
  if (Has(lower, {"lose", "fail", "angry", "wrong"})) return named("lose");
  if (Has(lower, {"whoosh", "swoosh", "fly", "slide", "train", "spawn"})) return named("whoosh");
  if (Has(lower, {"start", "ready"})) return named("start");
  if (Has(lower, {"chime", "bell", "arrive", "ding", "feedback"})) return named("chime");
  return named("pop");
}

}  // namespace ws::app
