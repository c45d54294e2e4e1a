// app/AdOverlay.h — the desktop's picture of an advertisement while the ad network shows one.
//
// On a phone the ad SDK covers the screen with the advertisement; on the desktop this overlay
// does: a full-screen canvas above everything (it takes every press, so nothing under it reacts),
// a title, a stand-in advertisement, and for a rewarded video the seconds left until its reward.
// The viewer closes it with the close button (a rewarded video closed early earns nothing, as the
// network decides) or taps the advertisement (the network's click). With `viewerCloses` the ads
// wait for the viewer (the network's shows stop ending on their own); without it — a scripted
// player, a screenshot run — they end by themselves and the overlay only shows them.
// A banner the network holds and shows is drawn as a strip at its edge of the screen (its size in
// the network's density-free units, three canvas pixels each); a tap on it is the banner's click.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Text;
}

class AdOverlay : public engine::MonoBehaviour {
public:
    // Makes the overlay on an object that survives scene loads.
    static AdOverlay* Create(bool viewerCloses);

    engine::Weak<engine::GameObject> Screen;  // shown while an ad is on screen
    engine::Weak<engine::Text> Title;
    engine::Weak<engine::Text> Countdown;
    engine::Weak<engine::GameObject> Banner;  // shown while the network shows a banner

    void Update() override;

private:
    void UpdateBanner();
};
