/*
 * Reads the minigame's content tree into an IceMixerContent, checking values against their limits
 * as they are taken. The order matters: sprites are defined before pictures are read, and the
 * radius, mixer and wall come before the limits worked out from them.
 */
#include "minigames/ice_mixer/ice_mixer_content.h"

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr size_t kMaxBalls = 8;
constexpr int32_t kMaxSeconds = 600;
constexpr float kMaxReach = 20;  // world units from the play area's middle

}  // namespace

IceMixerContent ReadIceMixer(const ContentNode& root) {
  DefineContentSprites(root);
  IceMixerContent c;
  c.startSeconds = root["seconds"].Whole(5, kMaxSeconds);
  // At least one ball is required, since the controller throws none from an empty list.
  for (const ContentNode& b : root["balls"].Items(1, kMaxBalls)) {
    c.balls.push_back({b["name"].Text(), b["sprite"].Picture()});
    // Compares the newest ball with the earlier ones; the + 1 keeps it from being compared with
    // itself.
    for (size_t i = 0; i + 1 < c.balls.size(); ++i)
      if (c.balls[i].name == c.balls.back().name) b["name"].Fail("a name no other ball has" + b["name"].Got());
  }
  c.bombSprite = root["bomb_sprite"].Picture();
  for (const auto& ball : c.balls)
    if (ball.sprite == c.bombSprite) root["bomb_sprite"].Fail("a picture no ball has: a bomb must not look like a ball");
  c.throwerSprite = root["thrower_sprite"].Picture();
  c.wrongSprite = root["wrong_sprite"].Picture();
  c.lidSprite = root["lid_sprite"].Picture();
  c.handSprite = root["hand_sprite"].Picture();

  const ContentNode play = root["play"];
  c.spawn = play["spawn"].Point(kMaxReach);
  c.radius = play["radius"].Number(0.05f, 2);
  c.ballMass = play["ball_mass"].Number(0.01f, 100);
  c.ballGravity = play["ball_gravity"].Number(0, 50);
  c.bombMass = play["bomb_mass"].Number(0.01f, 100);
  c.bombGravity = play["bomb_gravity"].Number(0, 50);
  c.bounciness = play["bounciness"].Number(0, 1);
  c.mixerCenter = play["mixer_center"].Point(kMaxReach);
  c.mixerSize = play["mixer_size"].Point(kMaxReach);
  // Four radii are two diameters: a radius of 0.5 needs an inside of at least 2 by 2.
  if (c.mixerSize.x < 4 * c.radius || c.mixerSize.y < 4 * c.radius)
    play["mixer_size"].Fail("an inside at least two throws wide and high" + play["mixer_size"].Got());
  c.wall = play["wall"].Number(0.05f, 2);
  c.lidClosedAngle = play["lid_closed_angle"].Number(-45, 45);
  c.lidOpenAngle = play["lid_open_angle"].Number(-180, 180);
  c.lidSeconds = play["lid_seconds"].Number(0.01f, 2);
  // The upper limit is the underside of the mixer's bottom wall: a centre at 0, a height of 4 and
  // a wall of 0.2 allow a floor no higher than -2.2.
  c.floorY = play["floor_y"].Number(-kMaxReach, c.mixerCenter.y - c.mixerSize.y / 2 - c.wall);
  c.width = play["width"].Number(2, 2 * kMaxReach);
  return c;
}

}  // namespace ws
