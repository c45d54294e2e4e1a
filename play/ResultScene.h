// play/ResultScene.h — the widgets of scoring and of the end of a run, built in code.
//
// The play scene builder (play/GamePlayScene.cpp) makes the play display and then calls
//
//     const EndOfRunDisplay end = BuildEndOfRunDisplay(hud);   // while building the display
//     WireEndOfRun(ctrl, end);                                 // once the controller exists
//
// which adds, under the display's canvas: the Perfect/Great labels, the streak and combo-reward
// texts, the fever bar's fill, glow, fire and overlay, the rank letter, the wall-hit mark, the
// revive pop-up "RebornPn" (button "Revive" with its faces "freeimg"/"watchadsimg", decline
// button "QuitCotinue", countdown bar and number, message line), the gift box panel "PanelGift"
// and the result panel "ResultGame" (ResultGameControl with its star strip, clips, texts and
// buttons). Every button calls the running InGameControl / ResultGameControl when pressed.
//
// The pieces are public so tests can build just the result panel or the pop-up.
#pragma once

#include "engine/Weak.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class InGameControl;
class ResultGameControl;

// How far down from the top of the screen the home screen's achievement notice reaches when it
// comes over the result screen (canvas units); the result screen keeps its texts below it.
inline constexpr float kNoticeBottomFromTop = 410.0f;

struct RevivePopup {
    engine::GameObject* root = nullptr;        // "RebornPn", hidden
    engine::GameObject* reviveButton = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::GameObject* freeFace = nullptr;    // "freeimg"
    engine::GameObject* adsFace = nullptr;     // "watchadsimg"
    engine::GameObject* decline = nullptr;     // "QuitCotinue", hidden
    engine::Text* countdown = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* errorText = nullptr;
    engine::Animation* errorAnim = nullptr;
};
RevivePopup BuildRevivePopup(engine::Transform* parent);

struct GiftPanel {
    engine::GameObject* root = nullptr;        // "PanelGift", hidden
    engine::Animator* box = nullptr;           // "Appear", "Open"
    engine::GameObject *guide = nullptr, *getGem = nullptr, *x2 = nullptr, *close = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::Text *value = nullptr, *message = nullptr, *songName = nullptr;
    engine::Animation* messageAnim = nullptr;
    engine::GameObject *rewardPanel = nullptr, *songGift = nullptr, *ballGift = nullptr;
    engine::Image *ballIcon = nullptr, *themeIcon = nullptr, *trailIcon = nullptr;
};
GiftPanel BuildGiftPanel(engine::Transform* parent);

// The result panel "ResultGame" (hidden); its component sets up each time it is shown.
ResultGameControl* BuildResultPanel(engine::Transform* parent);

struct EndOfRunDisplay {
    RevivePopup revive;
    GiftPanel gift;
    ResultGameControl* result = nullptr;
    engine::GameObject* wallHitMark = nullptr;  // "TimeRb_im"
    engine::GameObject *giftMark = nullptr, *giftLine = nullptr;
    // Scoring display.
    engine::Image *perfectLabel = nullptr, *greatLabel = nullptr, *rank = nullptr;
    engine::Animation *perfectPop = nullptr, *greatPop = nullptr;
    engine::ParticleSystem *perfectFx = nullptr, *greatFx = nullptr;
    engine::Text *streak = nullptr, *comboReward = nullptr;
    engine::Animator* comboRewardAnim = nullptr;
    engine::Image *feverFill = nullptr, *feverGlow = nullptr;
    engine::GameObject *fire = nullptr, *mask = nullptr;
    engine::Transform* feverEnd = nullptr;
};
EndOfRunDisplay BuildEndOfRunDisplay(engine::Transform* hud);
// Hands the widgets to the controller, and adds the gem counter's pulse (on its GemTotal text)
// and the end wall's look (on EndDoor's "WallEnd") to what the controller already has.
void WireEndOfRun(InGameControl* ctrl, const EndOfRunDisplay& display);
