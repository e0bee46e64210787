// The designer's content for the scenes: the station's layout, shops, trains and customers
// (data/station.json) and every registered minigame's file (data/minigames/<its file>, read by
// the minigame's own parser). Read once at start-up; a file that is malformed or incomplete
// stops the start with one line naming the file, the field and what was expected, before any
// scene is built. Every text a player reads ("label") is a text key
// of data/lang; names are what objects, saves and recipes go by.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/shop_item_type.h"
#include "platform/base/math.h"

namespace ws {

struct MinigameRegistration;
struct Sprite;

namespace content {

/// Something drawn in the world: a picture at a point, with an optional label under it.
struct Placed {
  std::string name;
  const Sprite* sprite = nullptr;
  Vector2 position;
  float size = 1;  ///< world units
  std::string label;  ///< text key, or empty for no label
};

struct DecorationCard {
  std::string name;   ///< the object's name, which the save keys on
  std::string label;  ///< text key of the name shown on its card
  const Sprite* sprite = nullptr;
  Vector2 position;  ///< where the bought decoration stands
  float size = 1.5f;
  int32_t price = 0;    ///< coins
  int32_t revenue = 0;  ///< coins added to the shop's earnings
  /// A minigame scene its purchase adds to the shop's (empty: none).
  std::string unlocks;
};

struct Shop {
  std::string name;   ///< the object's name and the report's key
  std::string label;  ///< text key of the name shown on the station
  const Sprite* sprite = nullptr;
  Vector2 position;
  Vector2 takeOrder;  ///< where a customer stands to be served
  float size = 3;
  int32_t earnings = 0;
  int32_t gemGift = 0;
  std::vector<std::string> scenes;
  /// Hired with gems through the hire panel; a shop that is not hireable is open from the start.
  bool hireable = false;
  int32_t hireGems = 0;
  std::vector<DecorationCard> decorations;  ///< five, in purchase order
};

struct TrainRecord {
  std::string name;
  std::string label;  ///< text key
  float duration = 0;  ///< seconds at the stop
  int32_t customers = 0;
  int32_t maxOnStation = 0;
  int32_t price = 0;  ///< coins for the step up to this train from the one before
};

struct CustomerKind {
  int32_t id = 0;
  std::string name;
  std::string label;  ///< text key
  const Sprite* sprite = nullptr;
  bool pat = false;  ///< wants to be patted instead of visiting a shop
};

/// What the economy must feel like, checked by the balance report of a bot's run from a fresh
/// save (play time counted in simulated time, the waits for tickets included).
struct Pacing {
  /// The first shop hired with gems, the tutorial's own hire aside, falls in this window.
  float firstHireAfterMinutes = 8;
  float firstHireByMinutes = 15;
  /// The last decoration of the station is bought no sooner than this.
  float lastDecorationAfterHours = 3;
  /// The most trains in a row after which nothing on offer was affordable.
  int32_t mostTrainsWithNothingAffordable = 6;
  /// Every minigame unlocked and played at least once by then.
  float everyMinigamePlayedByHours = 3;
};

/// One reward the captain drops: "coins" (straight into the purse), "gems" or "tickets".
struct TutorialReward {
  ShopItemType type = ShopItemType::GoldTutorial;
  int32_t amount = 0;
  const Sprite* sprite = nullptr;
};

/// The captain's tutorial of a new game. It opens the first shop (the one not hired with gems)
/// with its keeper and `opening`, and buys that shop's first decoration.
struct Tutorial {
  Placed opening;
  /// The first shop's minigame that the tutorial's customer always opens.
  std::string minigame;
  const Sprite* captain = nullptr;
  /// Where the captain stands to talk; his rewards fall below and to the right of it.
  Vector2 captainSpot;
  float captainSpeed = 4;  ///< world units per second
  /// Index in the customers: the one the tutorial's second train brings.
  size_t customer = 0;
  std::vector<TutorialReward> rewards;
  /// The four talks, each its sentences' text keys.
  std::array<std::vector<std::string>, 4> dialogues;
};

struct Station {
  Vector2 trackStart, trackStop, trackReference, trackEnd;
  Vector2 boarding;
  std::vector<Vector2> platformPoints;  ///< after the boarding point
  std::vector<Vector2> wanderPoints;
  Rect cameraBox;
  Vector2 cameraStart;
  float cameraStartSize = 30;
  const Sprite* trainSprite = nullptr;
  float trainSpeed = 1;
  float spawnInterval = 1;
  float strollTime = 10;
  float thinkingTime = 1.5f;
  float wishTime = 20;
  float pettingTime = 8;
  std::vector<Shop> shops;
  /// The tutorial's two trains (the captain's, then the first customer's), then the three
  /// levels of ordinary trains.
  std::vector<TrainRecord> trains;
  std::vector<CustomerKind> customers;
  std::vector<Placed> scenery;
  Pacing pacing;
  Tutorial tutorial;
};

struct Content {
  Station station;
  /// What each registered minigame's parser read, handed to the minigame's typed accessor
  /// (MinigameContent) by SetCurrent.
  std::vector<std::pair<const MinigameRegistration*, std::shared_ptr<const void>>> minigames;
};

/// Reads every file of `folder`. On failure `error` holds the one line to print.
std::optional<Content> Load(const std::filesystem::path& folder, std::string& error);
/// The same for one file's text (tests).
std::optional<Station> ParseStation(const std::string& text, const std::string& fileName, std::string& error);

/// The content the scenes are built from; Load must have succeeded first (start-up does it).
const Content& Current();
/// Also stores each minigame's content for its builder.
void SetCurrent(Content content);
bool HasCurrent();
/// The game's data folder (platform/base/game_files.h: $WS_DATA, the installed one, the build's).
std::filesystem::path DataFolder();

}  // namespace content
}  // namespace ws
