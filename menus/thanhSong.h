// menus/thanhSong.h — one catalog song row of the home song list.
//
// A row shows whatever song index it was last set up with (`indexSong`) and reads everything else
// from the player data on each Setup: CD picture, name (a marquee for long names), author, BPM,
// the "Hot" and "New" tags, stars, rank icon, like mark, gift, the selection look, and by lock
// state the play, endless-play, unlock-by-gems or unlock-by-advertisement button. Rows live in the
// recycling pool of the all-songs view (LoopScrollVertical) and, one per liked song, in the
// favourites view.
//
// Its buttons select the song (menu music and the song mode panel, or a direct start while the
// mode panel is not there), unlock it for gems or a rewarded advertisement and then start it,
// play its preview, like it and open its gift.
//
// A row can be recycled or destroyed while a rewarded advertisement runs: the request keeps the
// song index it was made for and a weak handle to the row, so the reward unlocks and starts that
// song whatever became of the row, and the row's look is touched only if it still shows that song.
//
// Main thread only; every operation is safe on a row whose scene pieces are missing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class NameMarquee;
struct BaseSong;
struct DataSongBase;

class thanhSong : public engine::MonoBehaviour {
public:
    // ---- Scene pieces, in declared order -------------------------------------------------------
    engine::Weak<engine::Image> avaSong;   // CD picture; grey while locked
    engine::Weak<engine::Image> imgLike;   // like mark
    engine::Weak<engine::Image> imgbtnPlay;  // play button picture; dimmed while locked
    engine::Weak<engine::Image> imgKhung;  // frame of the selected song's row
    engine::Weak<engine::Text> txtNameSong;
    engine::Weak<engine::Text> txtUnlock;  // unlock hint of a locked song
    engine::Weak<engine::Text> txtPriceDiamond;
    engine::Weak<engine::Text> textauthor;
    engine::Weak<engine::Text> textBpm;
    std::array<engine::Weak<engine::GameObject>, 4> btnType;  // play, unlock by ads, unlock by gems, endless play
    int indexSong = 0;
    engine::Weak<engine::GameObject> star;  // the group of three stars
    engine::Weak<engine::GameObject> Loading;
    engine::Weak<engine::GameObject> Gift;
    std::array<engine::Weak<engine::Image>, 3> imgStar;
    engine::Weak<engine::Behaviour> CdRotate;  // spins the CD while enabled
    engine::Weak<engine::Image> My_im;         // the row's bar picture
    engine::Weak<engine::Animation> Gift_Anim;
    engine::Weak<engine::GameObject> Hotimg, Newimg;
    std::array<std::string, 7> rankIconlst;
    engine::Weak<engine::Image> rankimg;
    engine::Weak<NameMarquee> scrol;
    engine::Weak<engine::RectTransform> unlocktrans, liketrans, songnametrans, scroltrans, authortrans;

    // ---- Operations ----------------------------------------------------------------------------
    void Setup(int id);
    void UpdateSetup() { Setup(indexSong); }
    void checknamesong();
    void checkStar();
    void checkFavorite();
    void checkKhung();
    void checkrank();
    void RotateCD(bool state);
    void SelectSong(bool State);
    void offbtnPlay();
    void clickPlay();
    void btnPlayMucsic();
    void clickPlayEnlessMode();
    void Playgame();
    void clickDiamond();
    void clickWatchAds();
    // The rewarded advertisement's outcome for the song the row showed when it asked.
    void HandleSongComplete();
    void HandleSongFail();
    void songunlock_checked();
    void previewSong();
    void clickLike();
    void OpenGift();
    void OpenedGift();
    void UploadArtStyle();
    engine::Vector3 SizeDelta() const;
    void setup2() {}

    // The reward of an unlock-by-advertisement request made for catalog song `index` from `row`
    // (the row may be gone or show another song by now).
    static void RewardedUnlock(int index, engine::Weak<thanhSong> row);
    static void RewardFailed();
    // The unlocked-song counter (achievements 6 and 7), shared by every road that unlocks a song.
    static void CountUnlockedSong();

    void Start() override;

private:
    // The row's song as the data store has it, or null when the index names no song.
    const BaseSong* Song() const;
    DataSongBase* Progress() const;
    void ClickSound() const;
    // The play button's start: the mode panel when the home screen has one, else a direct start.
    void OpenSong(bool endless);
    void StartEndless();
};
