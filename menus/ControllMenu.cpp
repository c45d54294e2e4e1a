// ControllMenu: creation, enable and start, the panels and the message pop-up, the theme look,
// the counters and the small interface operations. The current song and its start are in
// CurrentSong; the gift panel, the reward button and the stamina timer are HomeRewards.
#include "menus/ControllMenu.h"

#include <algorithm>
#include <climits>

#include "data/Data.h"
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/QualitySettings.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/ControllPanelShop.h"
#include "menus/HomeRules.h"
#include "services/AnalyticService.h"

// Ties the home screen's parts together and repairs saved indices before anything uses them. The
// constructor fills the callbacks through which the hub, the rewards, the current song and the
// import reach this menu. Awake publishes the menu and sets the theme, OnEnable settles the
// current song and builds or refreshes the list, and Start settles the current ball. Optional
// widgets and peer callbacks are tested before use, so a missing one skips its step.
ControllMenu::ControllMenu() {
    hub.owner = this;
    hub.showMessage = [this](const std::string& text) { ShowMessage(text); };
    hub.gemsChanged = [this] { changeTextDiamond(); };
    hub.showPopup = [this](const std::string& panel) { ShowPopup(panel); };
    hub.togglePanel = [this](engine::GameObject* panel) { showPanel(panel); };
    hub.barSprite = [this](int id) { return GetBarsp(id); };
    hub.importSong = [this](const std::string& path, const std::string& name) { ImportSong(path, name); };
    rewards.hooks = {[this](const std::string& text) { ShowMessage(text); }, [this] { changeTextDiamond(); },
                     [this] { currentSong.ResumeMusic(); }, [this] { ClickSound(); }};
    // Looks up offbtnPlay at the time of the call, since the list's builder fills songList only
    // after this constructor has run.
    currentSong.rowOffPlay = [this](int index) {
        if (songList.offbtnPlay) songList.offbtnPlay(index);
    };
    ownImport.analysed = [this](const std::string& path, const std::string& name) { HandSongImport(path, name); };
}
ControllMenu::~ControllMenu() {
    // Cleared only while they still point at this menu's own members, so a menu created later
    // keeps its registration. OnDestroy makes the same test; repeating it here covers a menu
    // destroyed without that callback.
    if (RunSession::Current == &run) RunSession::Current = nullptr;
    if (MenuHub::Current == &hub) MenuHub::Current = nullptr;
}

// ---- Engine callbacks ------------------------------------------------------------------------

void ControllMenu::Awake() {
    if (Vornell) DontDestroyOnLoad(Vornell.get());
    // Published before the list and theme steps below, because code they reach finds the menu
    // through these pointers; a category tab, for one, takes its caption colour through Instance.
    Instance = this;
    RunSession::Current = &run;
    MenuHub::Current = &hub;
    if (songList.awake) songList.awake();
    // The theme the player chose last, else the remote default; a stored theme outside the
    // styles (or a value of the wrong type) falls back to Normal.
    auto storedInt = [](const char* key) {
        // INT_MIN stands for "nothing stored", which keeps an absent key apart from a stored 0,
        // itself a valid theme.
        const int value = engine::PlayerPrefs::GetInt(key, INT_MIN);
        return value == INT_MIN ? std::nullopt : std::optional<int>(value);
    };
    TranfStyleGame(homerules::StartTheme(storedInt(Data::StyleGame), storedInt(Data::themeDefaultName)));
    AutoSize();
    SetQualityGame();  // the stored quality holds from the first frame
}

void ControllMenu::OnEnable() {
    database* data = database::Instance;
    if (data == nullptr) {
        engine::Debug::LogError("ControllMenu: no data store; the home screen stays empty");
        return;
    }
    // A reference, so the repairs below change the saved progress itself and not a copy.
    DataConfig& config = data->dataConfig;
    // Only the block of the progress list that lines up with the catalog belongs to catalog songs.
    countSong = static_cast<int>(std::min(config.dataSong.size(), data->dataBaseSong.data.size()));
    const int ownCount = static_cast<int>(data->MyDataCustom.dataMySong.size());
    // An own song is checked against the own-song list, not the catalog: with two own songs, 0 and
    // 1 are valid and 2 is repaired. The repair also clears IsSelectMySong, because index 0 is
    // then meant for the catalog.
    if (config.IsSelectMySong && (config.lastSongPlay < 0 || config.lastSongPlay >= ownCount)) {
        engine::Debug::LogWarning("ControllMenu: saved own song " + std::to_string(config.lastSongPlay) +
                                  " does not exist; the first catalog song becomes current");
        config.IsSelectMySong = false;
        config.lastSongPlay = 0;
    } else if (!config.IsSelectMySong && (config.lastSongPlay < 0 || config.lastSongPlay >= countSong)) {
        engine::Debug::LogWarning("ControllMenu: saved song " + std::to_string(config.lastSongPlay) +
                                  " is not in the catalog; the first song becomes current");
        config.lastSongPlay = 0;
    }
    // Both take the repaired index, so this must follow the checks above and precede the loading
    // of the song.
    lastMusic = lastsong = config.lastSongPlay;
    // Full volume again, in case the music source was left turned down when the screen was last
    // hidden.
    if (audioBG) audioBG->volume = 1.0f;
    if (countSong == 0) {
        // Without a catalog there is no current song: no list, no tutorial, no music. The first
        // enable that has one does all of it.
        engine::Debug::LogWarning("ControllMenu: the catalog is empty; the home screen waits for songs");
        changeTextDiamond();
        return;
    }

    // The empty-catalog return above leaves songListBuilt_ false, so the full build still happens
    // on the first enable that finds songs.
    if (!songListBuilt_) {
        FirstBuildSongList();
    } else if (songList.refresh) {
        songList.refresh();
    }

    // Only the key's presence counts; TutorialStart stores the value 0 under it.
    if (engine::PlayerPrefs::HasKey(Data::FirstLogin)) {
        loadLastSong(true);
        IsTutorial = false;
    } else {
        TutorialStart();
    }

    changeTextDiamond();
    if (txtAllStar) txtAllStar->text = std::to_string(config.allstar);
}

void ControllMenu::FirstBuildSongList() {
    // Set before the work, so a later enable only refreshes and the saved likes are not added to
    // listFavorite a second time by this menu.
    songListBuilt_ = true;
    database* data = database::Instance;
    // Saved likes become favourites once per process, after those of the own songs.
    for (int i = 0; i < countSong; ++i) {
        // countSong is the smaller of the two list sizes, so this index is valid in both the
        // progress list and the catalog.
        const auto index = static_cast<std::size_t>(i);
        if (data->dataConfig.dataSong[index].like)
            data->listFavorite.emplace_back(data->dataBaseSong.data[index].Sort_By, false);
    }
    if (songList.firstBuild) songList.firstBuild();
}

void ControllMenu::Start() {
    // A missing setting counts as 0, so the theme shop's button stays hidden unless the setting is
    // there and not zero.
    if (shopThemeicon && engine::PlayerPrefs::GetInt(Data::EnableThemeShop, 0) == 0) shopThemeicon->SetActive(false);
    if (database* data = database::Instance) {
        DataConfig& config = data->dataConfig;
        // A ball needs both an ownership record and a definition: with 12 records and 10
        // definitions the valid indices are 0 to 9.
        const int balls = static_cast<int>(std::min(config.dataNV.size(), data->baseNV.size()));
        // Index 0 is let through even when there are no balls, since it is also the repair value
        // and there is nothing better to fall back to.
        if (config.CharacterCurrent != 0 && (config.CharacterCurrent < 0 || config.CharacterCurrent >= balls)) {
            engine::Debug::LogWarning("ControllMenu: saved ball " + std::to_string(config.CharacterCurrent) +
                                      " does not exist; the first ball becomes current");
            config.CharacterCurrent = 0;
        }
        // Browsing starts at the current ball; taken after the repair so that the two agree.
        CharacterId = config.CharacterCurrent;
        ApplyCurrentBall();  // the current ball's abilities, from the start
        // The saved progress shows, but nothing of this run can be kept: say so, once.
        if (engine::PlayerPrefs::savingUnavailable() && !data->savingNoticeShown) {
            // The flag lives in the data store, not in this menu, so another menu using the same
            // store does not repeat the notice.
            data->savingNoticeShown = true;
            engine::Debug::LogError("ControllMenu: the saved data cannot be written; the player is told that "
                                    "progress cannot be saved");
            ShowMessage(kProgressNotSaved);
        }
    }
    if (songList.start) songList.start();
}

void ControllMenu::OnApplicationPause(bool paused) {
    // Acts on leaving only; coming back needs nothing. Quitting takes the same path through
    // OnApplicationQuit.
    if (paused) rewards.SaveOpenedGift();
}

void ControllMenu::OnApplicationQuit() { OnApplicationPause(true); }

void ControllMenu::OnDestroy() {
    // The comparison keeps a menu that is going away from clearing the Instance of one that has
    // replaced it.
    if (Instance == this) Instance = nullptr;
    if (RunSession::Current == &run) RunSession::Current = nullptr;
    if (MenuHub::Current == &hub) MenuHub::Current = nullptr;
}

// ---- First run -------------------------------------------------------------------------------

void ControllMenu::TutorialStart() {
    // Written (and made durable) before the song loads, so a first run cut short still counts.
    engine::PlayerPrefs::SetInt(Data::FirstLogin, 0);
    engine::PlayerPrefs::Save();
    // Own songs have no catalog entry to take a bpm from, so the speed is set for a catalog song
    // only. The division is in floating point: 120 bpm gives 1.2.
    if (database* data = database::Instance; data && !data->dataConfig.IsSelectMySong) {
        const auto& catalog = data->dataBaseSong.data;
        const int index = data->dataConfig.lastSongPlay;
        if (index >= 0 && index < static_cast<int>(catalog.size()))
            data->BmpScaleSpeed(catalog[static_cast<std::size_t>(index)].bpm / 100.0f);
    }
    _enlessmode = false;
    // The loading panel is shown before the song is requested, and the song is loaded without
    // playing, as it is meant for the run and not as menu music.
    if (LoadingGame) LoadingGame->SetActive(true);
    loadLastSong(false);
    IsTutorial = true;
}

// ---- Pop-up, panels and counters ---------------------------------------------------------------

void ControllMenu::ShowMessage(const std::string& text) {
    // The pop-up object is required, but its text widget is not: without txtoutof the panel still
    // opens, with whatever it showed before.
    if (!panelOutOF) {
        engine::Debug::LogWarning("ControllMenu: no message pop-up to show \"" + text + "\"");
        return;
    }
    if (txtoutof) {
        txtoutof->text = text;
        // Only the game's own texts come here; they may carry size markup.
        txtoutof->richText = true;
    }
    panelOutOF->SetActive(true);
}

void ControllMenu::changeTextDiamond() {
    const database* data = database::Instance;
    if (data == nullptr) return;
    const std::string gems = std::to_string(data->dataConfig.diamond);
    if (txtDiamond) txtDiamond->text = gems;
    if (shopthemediamon) shopthemediamon->text = gems;
}

void ControllMenu::ClickSound() const {
    database* data = database::Instance;
    // Tested first because the clip is read through sfxcontrol.
    if (data == nullptr || !data->sfxcontrol) return;
    data->Sfxplay(data->sfxcontrol->Clicknothank);
}

void ControllMenu::sfxclick() { ClickSound(); }

void ControllMenu::ShowPopup(const std::string& panel) {
    if (Panels) {
        // The object is activated before the state is played, for the reason given in OpenShop. An
        // unknown state name is only logged, and the object stays shown.
        Panels->gameObject()->SetActive(true);
        if (!Panels->Play(panel, 0.0f)) engine::Debug::LogWarning("ControllMenu: no panel \"" + panel + "\"");
    }
    ClickSound();
}

void ControllMenu::OpenShop(int index) {
    // The page is chosen before the panel appears. Unlike ShowPopup, this plays no click sound.
    if (shop) shop->swapShop(index);
    // Shown first: showing the animator again would start it over in its default state.
    if (Panels) {
        Panels->gameObject()->SetActive(true);
        Panels->Play("PanelShop");
    }
}

void ControllMenu::Panelcontrol(bool x) {
    if (Panels) Panels->gameObject()->SetActive(x);
}

void ControllMenu::showPanel(engine::GameObject* panel) {
    if (panel == nullptr) return;
    // Goes by the panel's own switch, not by whether it can be seen: a panel switched on under a
    // hidden parent counts as shown and is switched off.
    if (!panel->activeSelf) {
        panel->SetActive(true);
        return;
    }
    // Runs while the shop is still active, since the test needs it to be visible in the hierarchy;
    // after the hide below, a panel holding the shop would fail it.
    if (shop && shop->gameObject()->activeInHierarchy()) exeshop();
    ClickSound();
    panel->SetActive(false);
}

void ControllMenu::exeshop() {
    // The shop gets the browsed ball and the picker gets the saved current one. The saved index is
    // read after the shop's callback, so a change made there reaches the picker.
    if (peers.shopSetCharacterCurrent) peers.shopSetCharacterCurrent(CharacterId);
    const database* data = database::Instance;
    if (peers.modeSelectBall && data) peers.modeSelectBall(data->dataConfig.CharacterCurrent);
}

void ControllMenu::QuitGame() {
    ClickSound();
    engine::Application::Quit();
}

void ControllMenu::clickRank() { ShowMessage(kComingSoon); }

void ControllMenu::AchievedLogEventClick() {
    if (peers.achievementsChangeText) peers.achievementsChangeText();
    AnalyticService::Instance()->LogEvent(Data::achievement_click, AnalyticParams{{"achievement_click", std::string()}},
                                          ANALYTIC_MODULE::ATTRIBUTION);
}

void ControllMenu::SetQualityGame() {
    // A missing setting reads as 0, which gives quality level 3.
    engine::QualitySettings::SetQualityLevel(homerules::QualityLevelFor(engine::PlayerPrefs::GetInt(Data::Quanlity, 0)),
                                             true);
}

// ---- Theme look ------------------------------------------------------------------------------

void ControllMenu::TranfStyleGame(int style) {
    // Rejecting the number here leaves the present look untouched and makes the conversion to an
    // unsigned index below valid.
    if (style < 0 || style >= homerules::kThemeCount) {
        engine::Debug::LogWarning("ControllMenu: no theme " + std::to_string(style));
        return;
    }
    const auto at = static_cast<std::size_t>(style);
    // The sprite and effect lists may be shorter than the number of themes; a theme past the end
    // keeps the old background and shows no effect.
    if (BgImage && at < BGs.size()) BgImage->sprite = BGs[at];
    for (auto& effect : effecttheme)
        if (effect) effect->SetActive(false);
    if (at < effecttheme.size() && effecttheme[at]) effecttheme[at]->SetActive(true);
    ProcessStyleArt();
}

void ControllMenu::ProcessStyleArt() {
    // The import panel is restyled first, then the registered images, the song rows and last the
    // big CD.
    if (peers.importUploadArtStyle) peers.importUploadArtStyle();
    // A registered image may register another while it restyles; walk a copy.
    const std::vector<StyleArt> art = ListArt;
    // The weak item guards its callback: once the component is destroyed, UpdateArt is no longer
    // called, so it may capture that component.
    for (const StyleArt& entry : art)
        if (entry.item && entry.UpdateArt) entry.UpdateArt();
    if (songList.restyle) songList.restyle();
    UploadCDTheme(lastsong);
}

void ControllMenu::NextStyle() {
    const auto next = homerules::NextStyle(engine::PlayerPrefs::GetInt(Data::StyleGame, 0));
    // No following theme means nothing is stored and the look stays.
    if (!next) return;
    engine::PlayerPrefs::SetInt(Data::StyleGame, *next);
    TranfStyleGame(*next);
    ProcessStyleArt();
}

void ControllMenu::AddItem(engine::Behaviour* item, std::function<void()> updateArt) {
    // An entry without an item would be skipped at every restyle, so it is not stored.
    if (item == nullptr) return;
    ListArt.push_back({item, std::move(updateArt)});
}

void ControllMenu::AutoSize() {
    engine::Transform* light = TsuLight;
    if (light == nullptr || engine::Screen::height <= 0) return;
    // Twice the width over the height: a 1080 by 1920 screen gives 1.125, and one twice as tall as
    // it is wide gives 1.
    const float factor = 2.0f * static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    engine::Vector3 scale = light->localScale;
    // Multiplies the scale the light already has, so the method suits one call per light: at
    // 1.125, a second call would bring the total to about 1.27.
    scale.x *= factor;
    scale.y *= factor;
    scale.z = 0.0f;
    light->localScale = scale;
}

void ControllMenu::CenterToItem(engine::RectTransform* obj, engine::RectTransform* content, engine::ScrollRect* scroll,
                                bool horizontal) {
    if (obj == nullptr || content == nullptr || scroll == nullptr) return;
    const engine::Transform* space = scroll->transform();
    const engine::Vector2 origin = engine::ui::CanvasPivot(space);
    const engine::Vector2 scale = engine::ui::CanvasScale(space);
    // Expresses a pivot in the scroll view's own units, so that differences between two pivots do
    // not depend on how the view is scaled. A zero scale on an axis yields 0 instead of a division
    // by zero.
    auto local = [&](const engine::Transform* t) {
        const engine::Vector2 p = engine::ui::CanvasPivot(t);
        return engine::Vector2{scale.x != 0.0f ? (p.x - origin.x) / scale.x : 0.0f,
                               scale.y != 0.0f ? (p.y - origin.y) / scale.y : 0.0f};
    };
    const engine::Vector2 c = local(content);
    const engine::Vector2 o = local(obj);
    // Points from the item to the content's pivot, the shift that would bring the item to where
    // that pivot is.
    const engine::Vector2 d{c.x - o.x, c.y - o.y};
    // Integer division, so an odd width loses half a pixel. Horizontally, with the content's pivot
    // at 0, the item at 300 and a width of 1080, x becomes -300 + 540 = 240.
    const int w = engine::Screen::width / 2;
    content->anchoredPosition =
        horizontal ? engine::Vector2{d.x + static_cast<float>(w), 0.0f} : engine::Vector2{0.0f, d.y - static_cast<float>(w)};
}

void ControllMenu::EnterUi(engine::Transform* tranf) {
    // Sets a fixed scale instead of multiplying, so repeated or unpaired enter and exit calls
    // cannot make the element drift in size.
    if (tranf) tranf->localScale = engine::Vector3(1.0f, 1.0f, 1.0f);
}

void ControllMenu::ExitUi(engine::Transform* tranf) {
    if (tranf) tranf->localScale = engine::Vector3(0.9f, 0.9f, 0.9f);
}

namespace {
// An index past the end gives an empty name, so sprite lists that are short or not yet filled are
// allowed.
std::string Pick(const std::vector<std::string>& sprites, std::size_t at) { return at < sprites.size() ? sprites[at] : std::string(); }
}  // namespace

// The lit sprite comes first in these lists, so true maps to 0 and false to 1.
std::string ControllMenu::Getlikesp(bool Active) const { return Pick(sprLike, Active ? 0 : 1); }
std::string ControllMenu::GetStarsp(bool Active) const { return Pick(sprStar, Active ? 0 : 1); }
std::string ControllMenu::GetPlaysp(bool Active) const { return Pick(sprbtnPlay, Active ? 0 : 1); }
// A negative id is answered before the cast, which would turn it into a huge unsigned index.
std::string ControllMenu::GetBarsp(int id) const { return id < 0 ? std::string() : Pick(BarSongs, static_cast<std::size_t>(id)); }
