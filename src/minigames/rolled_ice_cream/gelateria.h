// Gelateria: the controller of the rolled-ice-cream minigame. An order (a container holding two
// rolls of two different flavours) is shown for PlayerLookTime seconds; then it is hidden and
// the player rebuilds it: picks the container, which sweeps under the ice machine, and scrapes
// rolls off the machine into it. The two ordered flavours, in either order, win; a wrong
// flavour, a wrong container or the end of the time lose.
//
// The caught rolls are matched against the order as a multiset: each ordered roll answers one
// catch, so two catches of one ordered flavour do not make an order of two flavours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/minigame.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class IceContainerMain;
class Image;
class MinigameSession;
class RectTransform;
class Text;
struct Sprite;

class Gelateria : public Minigame {
 public:
  /// A container an order may come in.
  struct BaseIceType {
    /// Matched against the ContainerName of the chosen IceContainer.
    std::string BaseName;
    /// Displays an order in that container.
    Ref<IceContainerMain> BaseIce;
  };
  /// A flavour an ordered roll may have.
  struct RollIceType {
    /// Matched against the RollName of a caught RollIce.
    std::string RollName;
    /// The roll's picture in the order display.
    const Sprite* RollIceSprite = nullptr;
  };

  /// The live controller; a second one destroys itself.
  static inline Gelateria* Instance = nullptr;
  std::vector<BaseIceType> BaseIceTypes;
  /// Whole seconds left in the play phase.
  Ref<Text> TimerText;
  /// Its fill is the fraction of play time left.
  Ref<Image> TimerImage;

 private:
  /// Seconds left in the current phase (look or play).
  float _currentTime = 0;

 public:
  /// The play phase is running.
  bool StartTimer = false;
  /// Length of the play phase, seconds.
  int32_t StartSeconds = 0;
  /// The play time is used up.
  bool GameFinished = false;
  /// Flavours for the first and the second ordered roll.
  std::vector<RollIceType> IceRollsPos1;
  std::vector<RollIceType> IceRollsPos2;
  /// The two ordered roll names.
  std::vector<std::string> Rolls;
  /// The names of the rolls caught, in catch order (appended by the containers).
  std::vector<std::string> PlayerRolls;
  /// Seconds the order is shown.
  float PlayerLookTime = 0;

 private:
  /// The shown order (the ordered container's display).
  Ref<GameObject> _iceContainer;

 public:
  /// Backdrop of the order display.
  Ref<RectTransform> InitialBackground;

 private:
  /// The clock runs (the look phase has started); cleared at the end.
  bool _startInitialTimer = false;

 public:
  /// The victory screen (carries UIVictory) and the lose screen (carries MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  /// The on-screen controls of the play phase.
  Ref<GameObject> TouchButtons;
  /// A hint hand shown when the play phase begins.
  Ref<GameObject> HandTut;
  /// The caption shown with the order.
  Ref<GameObject> PrepareTheIceText;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

  /// Tries before the second flavour is picked by a plain search instead of a reshuffle.
  static constexpr int kMaxReshuffles = 100;

  /// The launcher's start action: the order is shown for PlayerLookTime seconds.
  void ShowInitialIce();
  /// The play phase's clock: StartSeconds from now (the look phase's end does the same).
  void StartGameTimer();
  /// Shows the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);

  /// The ordered container's name (empty before the order is set up).
  const std::string& OrderedBase() const;
  float currentTime() const { return _currentTime; }
  bool clockRunning() const { return _startInitialTimer; }
  bool ended() const;
  GameObject* shownOrder() const { return _iceContainer.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetUpOrder();
  void PickSecondFlavour();
  void EndLookPhase();
  void TickPlayClock();
  void Check();
  bool OrderMatched() const;
  bool WrongCatch() const;
  bool _ended = false;
};

}  // namespace ws
