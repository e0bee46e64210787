// What the captain's stage tasks share: waiting for a stage, the tutorial overlay, the slides
// of the dialogue panel, starting a talk and the camera lock.
#pragma once

#include "platform/base/math.h"
#include "platform/bt/behavior_tree.h"

namespace ws {

struct Dialogue;
class TutorialManager;

/// Running until the tutorial's stage equals `level`, success once it does.
TaskStatus UntilTutorialLevel(int level);

/// Shows or hides the tutorial overlay.
void ShowTutorialCanvas(bool shown);

/// The panel's two places, canvas units: on screen and below it.
inline constexpr Vector2 kDialogueShown{0, 0};
inline constexpr Vector2 kDialogueHidden{0, -1000};
inline constexpr float kSlideInSeconds = 1;
inline constexpr float kSlideOutSeconds = 0.8f;
/// Slides the dialogue panel on screen (over 1 s) or off it (over 0.8 s).
void SlideDialogue(bool onScreen);

/// Starts one of the tutorial's talks, named by its field.
void StartTutorialDialogue(Dialogue TutorialManager::*dialogue);

void SetCameraCanMove(bool canMove);

}  // namespace ws
