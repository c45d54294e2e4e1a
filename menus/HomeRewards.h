// menus/HomeRewards.h — the home screen's rewards: the song gift panel (open, count-up, the double
// for an advertisement), the gems for a watched advertisement and the dormant stamina timer.
//
// ControllMenu owns one and keeps views of its fields under the same names; it hands it, when it
// is made, the component its delayed calls run on (`host`, the home controller) and the routine
// runner a scroll of the song list cannot stop (`routines`), and fills `hooks` with the few things
// of the rest of the home screen the rewards use. An empty hook is skipped.
//
// The gift: opening it marks the song's record opened at once (even when its row has scrolled away
// and been reused) and counts its gems up on `routines` (on the host when there is no active
// runner); the gems are added once, at the end of the count-up or when the game is left before it
// (SaveOpenedGift). The double adds one gift more, once per opened gift.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine
class MenuRoutines;

class HomeRewards {
public:
    // Gems of a song gift, and what the double adds.
    static constexpr int kGiftGems = 100;
    // Gems of the reward-video button.
    static constexpr int kRewardGems = 100;

    // What the rewards need from the rest of the home screen.
    struct Hooks {
        std::function<void(const std::string&)> showMessage;  // the one-line message pop-up
        std::function<void()> gemsChanged;                    // the gem counters show the balance
        std::function<void()> resumeMusic;                    // the menu music goes on after an advertisement
        std::function<void()> clickSound;                     // the interface's click
    };

    // The catalog row whose gift is open: its song, and the row's own "gift opened" look.
    struct GiftRow {
        int songIndex = -1;                    // catalog index; -1: none
        engine::Weak<engine::Behaviour> row;   // the row; its look is skipped once it is gone
        std::function<void()> OpenedGift;      // the row's rank icon refreshed, its gift hidden
    };

    HomeRewards(engine::MonoBehaviour* host, const engine::Weak<MenuRoutines>* routines)
        : host_(host), routines_(routines) {}

    Hooks hooks;

    // ---- The song gift panel (built by menus/HomeScene.cpp) ----
    engine::Weak<engine::GameObject> PanelGift;
    engine::Weak<engine::Animator> GiftAnim;      // states "Appear" and "Open"
    engine::Weak<engine::GameObject> X2Gift, Close, GetGem, GuideGift;
    engine::Weak<engine::ParticleSystem> Fire;
    engine::Weak<engine::Text> ValueGift;
    GiftRow ThanhSongSelect;

    // ---- The dormant stamina timer ----
    engine::Weak<engine::Text> txtTimeStamina;  // its countdown
    bool RunTime = false;   // the timer ticks only while set; nothing in the game sets it
    int timecurrent = 300;  // seconds to the next stamina point

    // The row whose gift the gift panel is about to open.
    void SelectThanhSong(engine::Behaviour* row, int songIndex, std::function<void()> openedGift);
    void ShowGiftPanel();
    void OpenGift();
    engine::Coroutine ShowValue();
    void ExitGift();
    void ClaimX2();
    void ClaimComplete();
    void ClaimFail();
    // Leaving the game during a gift's count-up grants its gems at once and saves again.
    void SaveOpenedGift();

    void clickReward();
    void HandlediamondComplete();
    void HandlediamondFail();

    void CounterTimeStamina();
    void runtime();
    void TimeoutGame();
    void TimeInGame();

private:
    void ShowMessage(const std::string& text) const;
    void GemsChanged() const;
    void ResumeMusic() const;
    void GrantGift();

    engine::MonoBehaviour* host_;
    const engine::Weak<MenuRoutines>* routines_;
    // A doubling of the open gift was asked for and not yet granted.
    bool claimPending_ = false;
    // An opened gift whose gems the count-up has not yet added.
    bool giftPending_ = false;
};
