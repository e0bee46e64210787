/*
 * Turns the claw machine's JSON into a ClawMachineContent, checking the fields as it goes. The
 * order of reading matters: ranges for later fields are worked out from values already stored, the
 * case first, then the claw, then the ball radius, then the balls.
 */
#include "minigames/claw_machine/claw_machine_content.h"

#include <cmath>
#include <string>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr size_t kMaxBalls = 24;
constexpr int32_t kMaxAmount = 1000;
// The hook rises by |y_velocity| after it closed this much lower than where it stopped, so a
// rise of less than its full depth plus that would leave it hanging below its home.
constexpr float kCloseDrop = 1.5f;

// Nothing follows Fail, so it must not return; the same holds for ReadEase.
BallRewardType ReadPrize(const ContentNode& n) {
  const std::string prize = n.Text();
  if (prize == "coins") return BallRewardType::Coins;
  if (prize == "gems") return BallRewardType::Gems;
  if (prize == "tickets") return BallRewardType::Tickets;
  n.Fail("\"coins\", \"gems\" or \"tickets\"" + n.Got());
}

Ease ReadEase(const ContentNode& n) {
  if (auto ease = EaseFromName(n.Text())) return *ease;
  n.Fail("the name of an ease (\"OutBack\", \"Linear\", …)" + n.Got());
}

}  // namespace

ClawMachineContent ReadClawMachine(const ContentNode& root) {
  ClawMachineContent c;
  const ContentNode glass = root["case"];
  c.glass.floor = glass["floor"].Number(-20, 20);
  c.glass.left = glass["left"].Number(-20, 20);
  // At least 4 wide, so that the chute's range below cannot be empty: with left at -4.4 and right
  // at -0.4, the chute may lie from -3.4 to -2.4.
  c.glass.right = glass["right"].Number(c.glass.left + 4, 20);
  c.glass.chute = glass["chute"].Number(c.glass.left + 1, c.glass.right - 2);
  c.glass.chuteTop = glass["chute_top"].Number(c.glass.floor + 0.2f, c.glass.floor + 4);
  c.glass.rail = glass["rail"].Number(c.glass.floor + 4, 30);
  const ContentNode claw = root["claw"];
  c.home = claw["home"].Point(20);
  if (c.home.x <= c.glass.left || c.home.x >= c.glass.chute) claw["home"].Fail("a point over the prize chute" + claw["home"].Got());
  if (c.home.y >= c.glass.rail) claw["home"].Fail("a point below the rail" + claw["home"].Got());
  c.minX = claw["min_x"].Number(c.glass.left, c.home.x);
  c.maxX = claw["max_x"].Number(c.glass.chute + 1, c.glass.right);
  // Only 0 passes, which fixes the top of the hook's travel at the claw's home height.
  c.minY = claw["min_y"].Number(0, 0);
  c.maxY = claw["max_y"].Number(-20, -0.5f);
  // With max_y at -4 the limit is -4 - 1.5 = -5.5, so the default velocity is the weakest rise
  // allowed.
  c.yVelocity = claw["y_velocity"].Number(-40, c.maxY - kCloseDrop);
  c.velocity = claw["velocity"].Number(0.5f, 20);
  c.cameraSize = root["camera_size"].Number(3, 20);
  c.slideEase = ReadEase(root["slide_ease"]);
  c.ballRadius = root["ball_radius"].Number(kCloseDrop / 2, 1.5f);
  const float r = c.ballRadius;
  for (const ContentNode& b : root["balls"].Items(1, kMaxBalls)) {
    ClawMachineContent::Ball ball;
    ball.prize = ReadPrize(b["prize"]);
    ball.amount = b["amount"].Whole(1, kMaxAmount);
    ball.at = b["at"].Point(20);
    // The whole ball has to fit, not just its centre: with radius 0.75 and the default case, x
    // runs from -1.45 to 3.65 and y starts at -1.85. The rail is not checked, so a ball may start
    // above it.
    if (ball.at.x - r < c.glass.chute || ball.at.x + r > c.glass.right || ball.at.y - r < c.glass.floor)
      b["at"].Fail("a point inside the case, right of the chute" + b["at"].Got());
    c.balls.push_back(ball);
  }
  return c;
}

}  // namespace ws
