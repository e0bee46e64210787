/*
 * Turns the content root into an IceTappingContent, giving each number its permitted range as it
 * is read. Sprites the file defines are registered first, then the picture fields are read, then
 * the play area.
 */
#include "minigames/ice_tapping/ice_tapping_content.h"

#include <optional>
#include <string>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr int32_t kMaxSeconds = 600;
constexpr float kMaxReach = 20;  // world units from the play area's middle

}  // namespace

IceTappingContent ReadIceTapping(const ContentNode& root) {
  DefineContentSprites(root);
  IceTappingContent c;
  c.startSeconds = root["seconds"].Whole(5, kMaxSeconds);
  c.mixerSprite = root["mixer_sprite"].Picture();
  c.goalSprite = root["goal_sprite"].Picture();
  c.handSprite = root["hand_sprite"].Picture();
  c.floatingKey = root["floating_text"].Text();
  const ContentNode play = root["play"];
  c.mixer = play["mixer"].Point(kMaxReach);
  c.mixerSize = play["mixer_size"].Number(0.5f, 10);
  c.bar = play["bar"].Point(kMaxReach);
  c.barSize = play["bar_size"].Point(kMaxReach);
  // A bar needs both sides above zero: 0.9 by 0 fails here, since the fill would have no height to
  // grow.
  if (c.barSize.x <= 0 || c.barSize.y <= 0) play["bar_size"].Fail("a positive width and height" + play["bar_size"].Got());
  c.floatingSpawn = play["floating_spawn"].Point(kMaxReach);
  c.floatingHeight = play["floating_height"].Number(0.1f, 3);
  const ContentNode ease = play["floating_ease"];
  // An unknown ease name comes back empty and must fail before the dereference below.
  const std::optional<Ease> rise = EaseFromName(ease.Text());
  if (!rise) ease.Fail("the name of an ease such as \"OutQuad\"" + ease.Got());
  c.floatingEase = *rise;
  c.shakeAngle = play["shake_angle"].Number(0, 45);
  return c;
}

}  // namespace ws
