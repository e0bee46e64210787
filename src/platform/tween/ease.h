// Easing curves: Robert Penner's closed-form equations, mapping linear progress 0..1 to eased
// progress. Every curve starts at 0 and ends at 1; back and elastic overshoot in between.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ws {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The game's one default: every tween that names no ease uses it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress t in [0, 1] (values outside are clamped).
float EaseValue(Ease ease, float t);

/// "OutBounce" and the like, as designers write them in data files; nullopt when unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace ws
