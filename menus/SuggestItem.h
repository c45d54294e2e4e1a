// menus/SuggestItem.h — the suggested-song card of the result screen.
//
// After a run the result screen offers the first locked catalog song that an advertisement
// unlocks (Choose): the card shows its name and CD, unlocks it with a rewarded advertisement (or,
// for a song of another unlock type, with gems) and plays it at once from the result screen. The
// same card carries a gem gift: 100 gems for a rewarded advertisement, once per showing of the
// result screen. It also has a like heart and a play button for the unlocked state.
//
// The card talks to the result screen only through `result`, which the result screen fills when
// it builds the card (an empty hook is skipped): its toast, its gem badge, its song start and its
// rank picture fade.
//
// A rewarded unlock unlocks the song it was asked for; the gem gift pays once per set-up.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "play/SuggestCard.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SuggestItem : public engine::MonoBehaviour {
public:
    static constexpr const char* kSuggestion = "Suggestion";
    static constexpr const char* kUnlockByGem = "Unlock by Gem";
    static constexpr const char* kWatchAdsToUnlock = "Watch ads to unlock";

    // What the card asks of the result screen.
    using ResultScreen = SuggestCard::Hooks;
    ResultScreen result;

    // ---- Fields, in the order the scene wires them ---------------------------------------------
    engine::Weak<engine::GameObject> Song, Gift, BtadsGem, BtFinish, UnlockCtn, Star, BtPlay, BtGem, Btlike, Btads;
    engine::Weak<engine::Text> CostGem, txtUnlock, SongName;
    engine::Weak<engine::Image> Like, Ava;
    int id = 0;

    // The song to suggest: the first catalog song that is locked and unlocked by an
    // advertisement; none when every such song is open.
    static std::optional<int> Choose();

    // ---- Called by the result screen -----------------------------------------------------------
    void SetState(bool state);
    void SetUpGift(bool state);
    void SetUpSong(int id);
    // The result screen's whole set-up at once: the gift offered, and the song part shown with the
    // chosen song or hidden when there is none. Returns the song suggested.
    std::optional<int> ShowForResult();

    // ---- Buttons -------------------------------------------------------------------------------
    void RewardPlus20Gem();
    void clickWatchAds();
    void BuybyGem();
    void PlaySong();
    void ClickLike();

    void SetStateobj(bool state);
    void PlusGemcomplete();
    void PlusGemFail();
    void HandleSongComplete();
    void HandleSongFail();
    // The shared counter of unlocked songs (play/UnlockedSongs.h).
    static void songunlock_checked();

private:
    void Toast(const std::string& text) const;
    void LogSuggestClick(const char* unlock) const;
    void Unlock();

    bool giftPaid_ = false;  // the gem gift of this set-up was paid
    int rewardSong_ = -1;    // the song a rewarded unlock was asked for
};
