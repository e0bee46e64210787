// The emoji of the sprite catalogue are checked against the emoji font when the front end
// opens: one the font lacks is logged by name and drawn as a tile with its name, never as the
// font's empty box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "app/fonts.h"
#include "platform/base/log.h"
#include "platform/media/sprite.h"

namespace ws::app {
namespace {

TEST(EmojiCheck, AnEmojiTheFontLacksIsLoggedByNameAndHasNoPicture) {
  RenderStats stats;
  Fonts fonts(FontPaths{}, stats);
  if (!fonts.hasEmoji()) GTEST_SKIP() << "no emoji font on this machine";
  EXPECT_TRUE(fonts.HasEmoji("🐶"));
  EXPECT_TRUE(fonts.HasEmoji("🧑‍🍳")) << "joined sequences count by their pictures";
  const char* privateUse = "\xEE\x80\x80";  // U+E000: no font draws it as a picture
  EXPECT_FALSE(fonts.HasEmoji(privateUse));
  EXPECT_FALSE(fonts.HasEmoji(std::string("🐶") + privateUse)) << "every picture of it, not only the first";
  EXPECT_EQ(fonts.EmojiPicture(privateUse), nullptr) << "so the renderer draws the labelled tile";

  const int before = CheckEmojiCatalogue(fonts);
  Sprite ghost;
  ghost.name = "ghost_of_a_test";
  ghost.kind = Sprite::Kind::Emoji;
  ghost.text = privateUse;
  Sprites::Define(ghost);
  LogCapture log;
  EXPECT_EQ(CheckEmojiCatalogue(fonts), before + 1);
  EXPECT_TRUE(log.Contains("ghost_of_a_test"));
}

}  // namespace
}  // namespace ws::app
