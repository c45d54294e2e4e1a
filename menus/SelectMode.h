// menus/SelectMode.h — the song mode panel of the home screen.
//
// A catalog row's play (or endless) button opens it for its song (OpenFor): the song's name and
// its two best scores, the start in normal mode or — with three stars while endless mode is on —
// in endless mode, the unlock of a locked song for gems or a rewarded advertisement, and a
// horizontal picker of ball cards (BallItem) with the same lock rules as the ball shop.
//
// Starting a song writes the choice (lastSongPlay, IsSelectMySong, the endless flag, the speed
// scale), has the song's audio loaded, opens the loading panel, logs "song_click" and
// "song_start" with "item_source" "Songlist", records the level, and hides the panel.
//
// The picker's cards live in ControllMenu::Balllist (card i shows ball i) and are built once,
// when the panel is created. The browsed ball is ControllMenu::CharacterId, shared with the shop;
// every showing of the panel browses the current ball again and centres it in the picker, so the
// main button always acts on the ball that is marked.
//
// The chosen song (idsong, mysong, unlockenless) lasts until the next opener writes it; a rewarded
// unlock unlocks the song it was asked for.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class BallItem;

class SelectMode : public engine::MonoBehaviour {
public:
    static inline SelectMode* instance = nullptr;

    static constexpr const char* kHighScore = "High Score: ";
    static constexpr const char* kSongList = "Songlist";

    // ---- Fields, in the order the scene wires them ---------------------------------------------
    engine::Weak<engine::Text> namesong;
    engine::Weak<engine::Text> scorenormal;
    engine::Weak<engine::Text> scoreEnless;
    int idsong = 0;
    bool mysong = false;
    bool unlockenless = false;
    bool enablerankimg = false;
    std::array<engine::Weak<engine::GameObject>, 3> buttonnormal;  // play, unlock by gems, unlock by ad
    engine::Weak<engine::GameObject> buttonenless;
    engine::Weak<engine::GameObject> buttonenlesslock;
    engine::Weak<engine::Text> Pricetxt;
    engine::Weak<engine::Text> abilitytxt;
    engine::Weak<engine::RectTransform> target;
    engine::Weak<engine::RectTransform> content;
    engine::Weak<engine::ScrollRect> rectscroll;
    Data::StateCharacter StateCurrent = Data::StateCharacter::Select;
    std::string SelectSP, SelectedSP, LockbyGem, LockbyAds;
    engine::Weak<engine::Image> ButtonSelect;
    engine::Weak<engine::GameObject> Ranklock;
    engine::Weak<engine::Text> pricetxt;
    engine::Weak<engine::Text> ranklogtext;
    engine::Weak<engine::Image> rankimg;
    std::array<std::string, 8> rankIconlst;
    engine::Weak<engine::Text> stateText;  // the main button's caption ("Select", "Selected", ...)

    // ---- The opener ------------------------------------------------------------------------------

    // What a catalog row writes when its play (endless: false) or endless button opens the panel
    // for catalog song `songIndex`, then the panel is shown. False, with nothing changed, when
    // the song has no catalog entry or progress.
    bool OpenFor(int songIndex, bool endless);

    // ---- Operations ----------------------------------------------------------------------------

    void buttonunlodck(bool active);
    void setgemunlock();
    void PlayNormal();
    void PlayEnless();
    void playgem();
    void playads();
    void HandleSongComplete();
    void HandleSongFail();
    // The shared counter of unlocked songs (play/UnlockedSongs.h).
    static void songunlock_checked();
    void checkrank();
    void LoadState();
    // Re-marks the cards for the current ball; the argument is not used.
    void selectball(int index);
    BallItem* GetBallitem(int index) const;
    void gotoitem(int i);
    void SetCharacterCurrent(int index);
    void SetItemCurrent(int index, int itemtype);
    int GetBallId() const;
    void changetextability(const std::string& text);
    void TransStateButton();
    void SetStateCharacter(Data::StateCharacter state);
    void SelectbtnClick();
    void clicklockrankbtb();
    // Makes the browsed ball current when the player owns it.
    void selectBallClick();

    // The card being browsed (ControllMenu::ballselectcheck, else the card of CharacterId).
    BallItem* BrowsedCard() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartSong(bool endless);
    // Unlocks song `index` (unlock, GiftState) and opens the home play button when it is the
    // song in the music source.
    void UnlockSong(int index);

    bool built_ = false;
    int rewardSong_ = -1;  // the song a rewarded unlock was asked for
};
