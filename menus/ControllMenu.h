// menus/ControllMenu.h — the home screen controller, and the hub of shared menu state.
//
// One ControllMenu lives on the home screen's canvas object ("Vornell/Home") and, through
// `Instance`, holds the state the rest of the game reads and writes directly: the message pop-up,
// the menu music source, the hand-over switch to the loading panel, the note times of the song
// about to be played, the endless-mode and tutorial flags and the current song.
//
// Its root `Vornell` stays alive across scene loads; play re-parents its own root under it, and
// going to play hides the home screen's object (so the music source on it stops), coming home
// shows it again, which is the menu's "enable" below.
//
// Lifecycle:
//   Awake     keep Vornell, Instance = this, the song list's metrics and tabs, the theme look
//             ("themeDefaultName", 0..6; anything else or absent: Normal), the light's size
//   OnEnable  lastMusic = lastsong = the saved song (repaired to 0 when out of range), the song
//             list built once (later enables only refresh its rows), then the first-run tutorial
//             ("FirstLogin" absent) or the last song playing as menu music; the counters
//   Start     theme shop button, CharacterId (repaired to 0 when out of range), the list's
//             scroll layout
//
// Routines: the preview fade and the impression count run on this component, so the song list's
// scroll handler stops them (StopAllCoroutines; a new song ends the fade itself). The gift
// count-up runs on a component of its own (`routines`), so a scroll never loses the gift's gems;
// the import runs on `importRoutines`.
//
// The next run's note list, flags and ball abilities live in its run session (`run`,
// data/RunSession.h), and what the song loader, play and the services reach on the menu in its hub
// (`hub`, data/MenuHub.h); the fields of those names here are views of them.
//
// The home screen's topics are parts that own their fields, and this class composes them:
//   list         HomeSongList    the song list: tabs, filters, scroll frame, pinned bar, impressions
//   currentSong  CurrentSong     the current song, its audio and preview, the big CD, the CD button
//   rewards      HomeRewards     the song gift panel, the gems for a video, the stamina timer
//   ownImport    OwnSongImport   the own-song import: read, decode, analysis, beat file
// Each is given, when it is made, the host (this component), the hub or run session it uses and a
// few calls filled in the constructor; none reaches into another. The fields and operations the
// rest of the game names on ControllMenu stay here as views of a part's fields and one-line
// forwards. What spans parts is here: creation, enable and start, the theme restyle, and the end of
// an import (HandSongImport, ControllMenu_Import.cpp: the song added and made current, its row,
// the frame, the start).
//
// Threads: everything is main-thread state, except the note list while a beat analysis runs (see
// data/RunSession.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "data/baseCharacter.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"
#include "menus/CurrentSong.h"
#include "menus/HomeRewards.h"
#include "menus/HomeSongList.h"
#include "menus/MenuMessages.h"
#include "menus/MenuRoutines.h"
#include "menus/OwnSongImport.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Mask;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
namespace Palvert {
class RhythmAnalyzer;
}
class BallItem;
class ControllPanelShop;
class CategoryItem;
class LoopScrollVertical;
class ImportSong;

class ControllMenu : public engine::MonoBehaviour {
public:
    // The single instance: set in Awake, cleared in OnDestroy.
    static inline ControllMenu* Instance = nullptr;

    // Texts of the message pop-up shown from here (menus/MenuMessages.h).
    static constexpr const char* kOutOfGems = menumessages::kOutOfGems;
    static constexpr const char* kInternetError = menumessages::kInternetError;
    static constexpr const char* kProgressNotSaved = menumessages::kProgressNotSaved;
    static constexpr const char* kWatchAdsFailed = menumessages::kWatchAdsFailed;
    static constexpr const char* kClaimFail = menumessages::kClaimFail;
    static constexpr const char* kComingSoon = menumessages::kComingSoon;
    // Gems of a song gift, and what the double adds; gems of the reward-video button.
    static constexpr int kGiftGems = HomeRewards::kGiftGems;
    static constexpr int kRewardGems = HomeRewards::kRewardGems;

    ControllMenu();
    ~ControllMenu() override;

    // ---- Shared state ---------------------------------------------------------------------------

    // The menu music source: the current song, its preview, and where the song loader puts the
    // chosen song's audio.
    // What this menu lends the rest of the game (data/MenuHub.h); current while this menu is the
    // Instance. The fields of the same names below are views of it.
    MenuHub hub;

    engine::Weak<engine::AudioSource>& audioBG = hub.audioBG;
    engine::Weak<engine::GameObject> panelOutOF;  // the one-line message pop-up...
    engine::Weak<engine::Text> txtoutof;          // ...and its text
    engine::Weak<engine::GameObject>& Vornell = hub.Vornell;  // the menu's root, alive across scene loads
    engine::Weak<engine::GameObject>& LoadingGame = hub.LoadingGame;  // the loading panel: showing it starts the hand-over to play
    engine::Weak<engine::GameObject>& BgMainMenu = hub.BgMainMenu;  // the menu backdrop; play hides it
    engine::Weak<engine::GameObject>& LoadMp3 = hub.LoadMp3;  // spinner of the row whose audio is being fetched

    // The next run's record (data/RunSession.h); current while this menu is the Instance. The
    // names below are this menu's views of it.
    RunSession run;

    std::vector<float>& _queDataSong = run.notes;
    std::vector<float>& QueDataSong() { return run.notes; }

    bool& IsTutorial = run.tutorial;  // the run about to start is the first-run tutorial
    bool& MusicOn = hub.MusicOn;  // audio being loaded by SetSongplay or a preview plays when ready
    bool& _enlessmode = run.endless;  // the run about to start is in endless mode
    bool EnlessMode() const { return run.endless; }
    void EnlessMode(bool value) { run.endless = value; }
    float& timescaleback = run.timeScaleHold;  // time scale kept while the ball stands at a wall
    float TimeScaleReview() const { return run.timeScaleHold; }
    void TimeScaleReview(float value) { run.timeScaleHold = value; }

    // ---- Ball abilities of the current ball (ControllMenu_Abilities.cpp) ---------------------
    // The run session's values under their menu names (data/BallAbility.h); play reads them from
    // the session.
    baseCharacter::rarity& abilityrankresult = run.rank;
    int& changegreat = run.ability.changegreat;
    int& bonusrevive = run.ability.bonusrevive;
    int& descreasepointtoactivefever = run.ability.descreasepointtoactivefever;
    int& freerevive = run.ability.freerevive;
    float& increasechangeofperfect = run.ability.increasechangeofperfect;
    float& bonustimefever = run.ability.bonustimefever;
    float& increasechangeofgoingplatform = run.ability.increasechangeofgoingplatform;
    float& diamonbonus = run.ability.diamonbonus;
    float& multiplescore = run.ability.multiplescore;
    float multiplescoreinfever = 1.0f;  // kept for the record; the fever effect sets multiplescore
    float& multipleperfectscore = run.ability.multipleperfectscore;
    baseCharacter::bonuseffect& effectbonus = run.effect;

    baseCharacter::rarity CurrentAbilityrankResult() const { return run.rank; }
    void CurrentAbilityrankResult(baseCharacter::rarity value) { run.rank = value; }
    baseCharacter::bonuseffect CurrentEffect() const { return run.effect; }
    // Stores the effect, resets every value to neutral, then sets the effect's value at the
    // rarity in abilityrankresult (set that first).
    void CurrentEffect(baseCharacter::bonuseffect value);
    // Every value back to neutral (the rarity and effect stay).
    void getdefautAbi();
    // The abilities of the saved current ball (RunSession::ApplyCurrentBall).
    void ApplyCurrentBall();
    scoring::BallAbility Abilities() const;

    // The beat analyser of the own-song import; its object is shown only while it analyses.
    engine::Weak<Palvert::RhythmAnalyzer>& analyzer = hub.analyzer;

    // ---- Home screen widgets (built by menus/HomeScene.cpp) -------------------------------------

    engine::Weak<engine::Text> txtDiamond;     // gem counter of the home screen
    engine::Weak<engine::Text> shopthemediamon;// gem counter of the theme shop
    engine::Weak<engine::Text> txtAllStar;     // total stars
    engine::Weak<engine::Button> Playsong;     // play button; interactable when the current song is unlocked
    engine::Weak<engine::Animator> Panels;     // the panels animator: one state per panel, played by name
    engine::Weak<ControllPanelShop> shop;      // the shop panel's page switcher
    engine::Weak<engine::GameObject> shopThemeicon;  // the theme shop's button
    engine::Weak<engine::Transform> TsuLight;        // decorative light, sized to the screen
    engine::Weak<engine::Image> BgImage;             // the background, by theme
    std::vector<std::string> BGs;                    // background sprite per GameStyle, 0..6
    std::vector<engine::Weak<engine::GameObject>> effecttheme;  // one effect per GameStyle; one shown
    std::vector<std::string> BarSongs;               // row bar sprites by theme
    std::vector<std::string> sprLike, sprStar, sprbtnPlay;  // [0] lit, [1] unlit
    int CharacterId = 0;  // the ball browsed in the shop and the mode panel's picker

    // Ball cards of the song mode panel's picker (filled by the shop's side of the menus).
    engine::Weak<BallItem> BallCurrent;
    engine::Weak<engine::GameObject> selectmodepanel;
    std::vector<engine::Weak<BallItem>> Balllist;
    engine::Prefab ballitem;
    engine::Weak<BallItem> ballselectcheck;
    engine::Weak<engine::Transform> lBall;

    // Theme-art images registered for restyling (each registers itself when it starts, AddItem).
    struct StyleArt {
        engine::Weak<engine::Behaviour> item;  // the image's component; a destroyed one is skipped
        std::function<void()> UpdateArt;
    };
    std::vector<StyleArt> ListArt;

    // What the other screens of the menus hand the home screen when they are created; each is
    // empty until that screen exists, and an empty one is skipped.
    struct MenuPeers {
        std::function<void(int)> shopSetCharacterCurrent;  // the ball shop re-selects a ball
        std::function<void(int)> modeSelectBall;           // the song mode panel's picker: select + go to
        std::function<void()> achievementsChangeText;      // the achievements' gem counter
        std::function<void()> importUploadArtStyle;        // the own-song import panel's theme look
    };
    MenuPeers peers;

    // ---- Song gift panel, reward video and the dormant stamina timer (menus/HomeRewards.h) -----

    // Where the gift count-up (and the own-song import, when it has no runner of its own) run;
    // see the header comment.
    engine::Weak<MenuRoutines> routines;
    HomeRewards rewards{this, &routines};

    engine::Weak<engine::GameObject>& PanelGift = rewards.PanelGift;
    engine::Weak<engine::Animator>& GiftAnim = rewards.GiftAnim;  // states "Appear" and "Open"
    engine::Weak<engine::GameObject>& X2Gift = rewards.X2Gift;
    engine::Weak<engine::GameObject>& Close = rewards.Close;
    engine::Weak<engine::GameObject>& GetGem = rewards.GetGem;
    engine::Weak<engine::GameObject>& GuideGift = rewards.GuideGift;
    engine::Weak<engine::ParticleSystem>& Fire = rewards.Fire;
    engine::Weak<engine::Text>& ValueGift = rewards.ValueGift;
    using GiftRow = HomeRewards::GiftRow;
    GiftRow& ThanhSongSelect = rewards.ThanhSongSelect;  // the catalog row whose gift is open
    engine::Weak<engine::Text>& txtTimeStamina = rewards.txtTimeStamina;  // countdown of the stamina timer
    bool& RunTime = rewards.RunTime;   // the stamina timer ticks only while set; nothing sets it
    int& timecurrent = rewards.timecurrent;  // seconds to the next stamina point

    // ---- The song list (menus/HomeSongList.h; its builder fills the widgets) --------------------

    HomeSongList list{this};

    int& countSong = list.countSong;  // catalog songs with progress, counted when the menu is enabled
    engine::Prefab& thanhSongPrefabs = list.thanhSongPrefabs;                // catalog row template
    engine::Prefab& SongItemPrefabs = list.SongItemPrefabs;                  // own-song row template
    engine::Weak<engine::Transform>& contentSong = list.contentSong;         // content of the all-songs view
    engine::Weak<engine::Transform>& contentFavorite = list.contentFavorite; // content of the favourites view
    engine::Weak<engine::Transform>& MenuBt = list.MenuBt;
    engine::Weak<engine::Transform>& PosMenu = list.PosMenu;
    engine::Weak<engine::Transform>& PosDefault = list.PosDefault;
    engine::Weak<engine::Transform>& SongCustomtranf = list.SongCustomtranf;    // parent of the own-song rows
    engine::Weak<engine::Transform>& SongDefaulttranf = list.SongDefaulttranf;  // parent of the pooled catalog rows
    engine::Weak<engine::GameObject>& ObjAllSongs = list.ObjAllSongs;
    engine::Weak<engine::GameObject>& ObjFavorite = list.ObjFavorite;
    engine::Weak<engine::GameObject>& groundmenu = list.groundmenu;
    engine::Weak<engine::RectTransform>& ScrollView = list.ScrollView;
    float& WidthSizeDefault = list.WidthSizeDefault;
    float& PosYScrollV = list.PosYScrollV;
    engine::Weak<LoopScrollVertical>& LoopScroll = list.LoopScroll;
    engine::Weak<engine::Mask>& mask = list.mask;
    bool& IsContent = list.IsContent;  // the all-songs view (true) or the favourites view
    engine::Weak<engine::Transform>& TipObj = list.TipObj;
    engine::Weak<engine::GameObject>& toppanel = list.toppanel;
    engine::Weak<engine::GameObject>& menusong = list.menusong;
    engine::Weak<engine::RectTransform>& viewportrect = list.viewportrect;
    engine::Weak<engine::RectTransform>& songlistrect = list.songlistrect;
    engine::Weak<engine::RectTransform>& menusongparent = list.menusongparent;
    engine::Color& SctCategory = list.SctCategory;    // caption colour of the selected tab
    engine::Color& USctCategory = list.USctCategory;  // ...and of the others
    Data::TypeCategory& CateCurrent = list.CateCurrent;
    std::vector<engine::Weak<CategoryItem>>& ARCategorys = list.ARCategorys;  // the nine tabs, by TypeCategory
    // The song mode panel's opener for a catalog row's play (endless: its endless-play button).
    // Returns false when there is no panel to open; the row then starts an open song itself.
    std::function<bool(int songIndex, bool endless)>& OpenSongMode = list.OpenSongMode;

    // The home screen's moments the song list takes part in. The song list's builder
    // (homescene::BuildSongList) fills them; an empty one is skipped.
    struct SongListSteps {
        std::function<void()> awake;       // creation: scroll metrics, ShowCategory
        std::function<void()> firstBuild;  // first enable: own rows, catalog ids, the pool, scroll size
        std::function<void()> refresh;     // later enables: the rows shown refresh in place
        std::function<void()> start;       // start: the scroll layout (SetscrollConfig)
        std::function<void()> restyle;     // theme change: every row's UploadArtStyle
        std::function<void(int)> offbtnPlay;  // rows showing catalog song `index` drop the playing look
    };
    SongListSteps songList;

    // ---- Operations: state, panels and pop-ups --------------------------------------------------

    bool StateMusic() const { return MusicOn; }

    // Shows the message pop-up with `text` (the game's own texts, which may carry size markup).
    // Without a pop-up in the scene the text goes to the log instead, so it is never lost.
    void ShowMessage(const std::string& text);

    // Both gem counters show dataConfig.diamond; call after every change of the balance.
    void changeTextDiamond();
    void TutorialStart();
    // Shows the Panels object and plays the panels animator's state `panel`, with the click sound.
    void ShowPopup(const std::string& panel);
    void Panelcontrol(bool x);
    // Toggles `panel`: hidden is shown; shown is hidden with the click sound (leaving the shop
    // re-selects the current ball first, exeshop).
    void showPanel(engine::GameObject* panel);
    void exeshop();
    void sfxclick();
    void QuitGame();
    void clickRank();
    void AchievedLogEventClick();
    // Quality level 3 unless "Quanlity" is 1 or more (then 0).
    void SetQualityGame();
    // The row whose gift the gift panel is about to open.
    void SelectThanhSong(engine::Behaviour* row, int songIndex, std::function<void()> openedGift) {
        rewards.SelectThanhSong(row, songIndex, std::move(openedGift));
    }
    // Theme look: background, the one effect shown, then ProcessStyleArt.
    void TranfStyleGame(int style);
    void ProcessStyleArt();
    // Steps the stored "stylegame" (Xmas -> NewYear -> Halloween, Normal -> Xmas; others stay).
    void NextStyle();
    void AddItem(engine::Behaviour* item, std::function<void()> updateArt);
    void AutoSize();
    void EnterUi(engine::Transform* tranf);
    void ExitUi(engine::Transform* tranf);
    std::string Getlikesp(bool Active) const;
    std::string GetStarsp(bool Active) const;
    std::string GetPlaysp(bool Active) const;
    std::string GetBarsp(int id) const;

    // ---- The current song, preview and start (menus/CurrentSong.h) -------------------------------

    CurrentSong currentSong{this, &hub, &run};

    int& lastMusic = currentSong.lastMusic;  // the song whose audio is in audioBG and whose row shows the playing look
    int& lastsong = currentSong.lastsong;    // the menu's current song; its saved twin is dataConfig.lastSongPlay
    engine::Weak<engine::Image>& cd = currentSong.cd;                // the big CD of the current song
    engine::Weak<engine::Text>& txtLastSong = currentSong.txtLastSong;  // the current song's name (shown literally)
    std::vector<std::string>& CDs = currentSong.CDs;  // CD sprites; entry 15 is the CD of theme-5 songs

    void loadLastSong(bool IsPlay) { currentSong.loadLastSong(IsPlay); }
    // Has the song loader fetch song `index`'s audio into `Aud` (the menu source when null),
    // playing it once loaded when `Isplay` is set, else leaving it paused. `index` is into the
    // own-song list while dataConfig.IsSelectMySong is set, else into the catalog.
    void SetSongplay(int index, bool Isplay, engine::AudioSource* Aud = nullptr) {
        currentSong.SetSongplay(index, Isplay, Aud);
    }
    void SetsongPreview(int index, bool Isplay, engine::AudioSource* Aud = nullptr) {
        currentSong.SetsongPreview(index, Isplay, Aud);
    }
    void swapMusic(int index, bool state) { currentSong.swapMusic(index, state); }
    void previewclick(int index, bool state) { currentSong.previewclick(index, state); }
    // The preview loop, run by the row that started it.
    engine::Coroutine Replaypreview(bool actv, int index) { return currentSong.Replaypreview(actv, index); }
    engine::Coroutine volumpdown(engine::AudioSource* aud) { return currentSong.volumpdown(aud); }
    // The CD button: starts the current song (lastsong), unlocking it first when needed.
    void clickPlay() { currentSong.clickPlay(); }
    void HandleSongComplete() { currentSong.HandleSongComplete(); }
    void HandleSongFail() { currentSong.HandleSongFail(); }
    void UploadCDTheme(int index) { currentSong.UploadCDTheme(index); }
    std::string GetCD(int index) const { return currentSong.GetCD(index); }
    // Logs "song_click" then "song_start" for the saved song with `itemSource`.
    void LogSongStart(const std::string& itemSource) const { currentSong.LogSongStart(itemSource); }

    // Centres `obj` in `scroll` by moving `content` (horizontal or vertical).
    void CenterToItem(engine::RectTransform* obj, engine::RectTransform* content, engine::ScrollRect* scroll,
                      bool horizontal);

    // ---- Operations: shop panel, gift panel, reward video, stamina -----------------------------

    // The shop panel on page `index`.
    void OpenShop(int index);
    void ShowGiftPanel() { rewards.ShowGiftPanel(); }
    void OpenGift() { rewards.OpenGift(); }
    engine::Coroutine ShowValue() { return rewards.ShowValue(); }
    void ExitGift() { rewards.ExitGift(); }
    void ClaimX2() { rewards.ClaimX2(); }
    void ClaimComplete() { rewards.ClaimComplete(); }
    void ClaimFail() { rewards.ClaimFail(); }
    void clickReward() { rewards.clickReward(); }
    void HandlediamondComplete() { rewards.HandlediamondComplete(); }
    void HandlediamondFail() { rewards.HandlediamondFail(); }
    void CounterTimeStamina() { rewards.CounterTimeStamina(); }
    void runtime() { rewards.runtime(); }
    void TimeoutGame() { rewards.TimeoutGame(); }
    void TimeInGame() { rewards.TimeInGame(); }

    // ---- Operations: the song list (HomeSongList) ------------------------------------------------

    engine::Color GetColor(bool state) const { return list.GetColor(state); }
    void ShowCategory() { list.ShowCategory(); }
    void HandStateCate(Data::TypeCategory cate) { list.HandStateCate(cate); }
    void clickAllSongs() { list.clickAllSongs(); }
    void ClickCate(Data::TypeCategory cate) { list.ClickCate(cate); }
    void ClickMySong() { list.ClickMySong(); }
    void clickFavorite() { list.clickFavorite(); }
    void SetWidthScroll(int Count) { list.SetWidthScroll(Count); }
    void setsize() { list.setsize(); }
    void ResetScrollv() { list.ResetScrollv(); }
    bool IMenuOnTop() const { return list.IMenuOnTop(); }
    void SetscrollConfig() { list.SetscrollConfig(); }
    void OnChangedMenu(engine::Vector2 position) { list.OnChangedMenu(position); }
    void ScrollViewUpdate() { list.ScrollViewUpdate(); }
    engine::Coroutine CheckSongImpression() { return list.CheckSongImpression(); }

    // The song list's parts of the home screen's moments (wired into songList by BuildSongList).
    void SongListAwake() { list.Awake(); }
    void SongListFirstBuild() { list.FirstBuild(); }
    void SongListRefresh() { list.Refresh(); }
    void SongListRestyle() { list.Restyle(); }
    void SongListOffPlay(int index) { list.OffPlay(index); }

    // ---- Own-song import (menus/OwnSongImport.h; its end in menus/ControllMenu_Import.cpp) -------
    //
    // ImportSong shows `Importing` and runs LoadSong on `importRoutines`, a runner of its own: no
    // scroll of the list and no other screen's routines can stop it. LoadSong reads and decodes the
    // file, has the beat analyser find its onsets and ends in HandSongImport, which adds the song,
    // its row at the top of the own songs and starts it. A failed import shows "Import song fail!"
    // and leaves the next import free. A name that an own song already has gets a number
    // ("name (2)"), so each song keeps a beat file of its own.

    static constexpr const char* kImportFail = menumessages::kImportFail;
    OwnSongImport ownImport{this, &routines, &hub, &run.notes};
    engine::Weak<::ImportSong>& ImportControl = ownImport.ImportControl;    // the import panel
    engine::Weak<engine::GameObject>& Importing = ownImport.Importing;      // the overlay shown while an import runs
    engine::Weak<MenuRoutines>& importRoutines = ownImport.importRoutines;  // where LoadSong runs

    void ImportSong(const std::string& path, const std::string& Namesong) { ownImport.ImportSong(path, Namesong); }
    engine::Coroutine LoadSong(std::string path, std::string Namesong) {
        return ownImport.LoadSong(std::move(path), std::move(Namesong));
    }
    void HandSongImport(const std::string& LinkCustom, const std::string& NameSongCT);
    void CreatDataSongCustom(const std::string& NameSong, const std::vector<float>& noteData) {
        ownImport.CreatDataSongCustom(NameSong, noteData);
    }
    bool IsImporting() const { return ownImport.IsImporting(); }

    // ---- Engine callbacks -----------------------------------------------------------------------

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // Leaving the game during a gift's count-up grants its gems at once and saves again.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The click sound of the interface (database's Clicknothank).
    void ClickSound() const;
    void FirstBuildSongList();

    bool songListBuilt_ = false;
};
