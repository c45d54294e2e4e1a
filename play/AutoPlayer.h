// play/AutoPlayer.h — a scripted player: a finger that plays runs through the normal input path.
//
// The autoplayer never calls the play controller to steer or to start. It injects touch 0 the way
// a player's finger would: it taps the track to start (and again after a pause or a revive),
// taps the first-play guide's button, keeps the finger down while the ball runs and moves it each
// frame so that the ball meets the opening of the coming gate — where a swinging gate's opening
// will be when the ball gets there. A gate listed in `misses` (by the index of its note, once per
// listing) is aimed past, so the ball hits its wall. In Continue it lifts the finger; when the
// revive pop-up shows, it takes a free revive if the pop-up offers one and otherwise declines as
// soon as the decline button shows — unless `reviveByAd` is set: then it takes the paid revive
// too, watches the rewarded video the front shows for it, and declines only when that request
// ended without a revive. After a gift song's first clear it opens the gift box and
// closes it, so the run goes on to its result.
//
// It lives on an object of its own that survives scene loads, and follows whichever play
// controller is running. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
}

class BallControl;
class DoorItem;
class InGameControl;

class AutoPlayer : public engine::MonoBehaviour {
public:
    // Where a gate's opening will be after `seconds` of play, following its swing.
    static float PredictTilt(float tilt, float direction, float swingSpeed, bool swings, float seconds);
    // The tilt to aim at for an opening at `opening`: the opening itself, or — for a gate to miss —
    // far enough to its side that the ball meets the wall, within minRotate..maxRotate.
    static float AimTilt(float opening, bool miss, float minRotate, float maxRotate);
    // The finger's screen x that asks the steering for `tilt`, given the steering's offset and
    // sensitivity and where the screen's left and right edges fall in the world.
    static float FingerX(float tilt, float offsetR, float sensitivity, float worldLeft, float worldRight, float width);

    // Gate indexes to miss; a gate listed twice is missed twice (the second time after a revive).
    // Read when the autoplayer first sees a run.
    std::vector<int> misses;
    // Take a revive that costs a rewarded video (the decline is the fallback when none comes).
    bool reviveByAd = false;

    void Update() override;

private:
    enum class Finger { Up, Down };

    void Follow(InGameControl* ctrl);
    void Steer(InGameControl* ctrl);
    void HandleContinue(InGameControl* ctrl);
    void HandleGift(InGameControl* ctrl);
    DoorItem* NextGate(InGameControl* ctrl) const;
    bool PlannedMiss(int gateId) const;
    void OnWall(DoorItem* gate);

    void Press(engine::Vector2 screen);
    void Move(engine::Vector2 screen);
    void Lift();
    // A press and release at the centre of a shown widget (release on the next frame).
    bool Tap(engine::GameObject* widget);

    engine::Weak<InGameControl> ctrl_;
    engine::Weak<BallControl> ball_;
    std::map<int, int> missesLeft_;
    bool missesLoaded_ = false;
    Finger finger_ = Finger::Up;
    engine::Vector2 fingerAt_{};
    bool releasePending_ = false;
    int cooldown_ = 0;         // frames to wait before the next gesture
    bool adRevivePending_ = false;  // the paid revive was tapped in this Continue
    int adWaitFrames_ = 0;          // frames since then without an open rewarded request
};
