/*
 * Creates the object tree of the home screen in code and hands its parts to the menu component.
 * BuildHomeScene makes the root and the menu first; the builders then add one region after
 * another, store the pieces the menu will need in its fields and bind presses to its methods. The
 * pop-up panels and the gift box are driven by animators: a state fires an event by name, and the
 * method registered under that name shows the panel or changes the box. Press feedback is bound
 * last because it finds finished buttons by their paths.
 */
#include "menus/HomeScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/ControllPanelShop.h"
#include "menus/HomeExtrasScene.h"
#include "menus/MenuPalette.h"
#include "menus/ShopScene.h"
#include "songs/LoadGameplay.h"
#include "songs/OnsetDetector.h"
#include "menus/OwnSongScene.h"
#include "songs/ReadDataSong.h"
#include "songs/RhythmAnalyzer.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

using menupalette::kAccent;
using menupalette::kDim;
using menupalette::kPanel;

// ---- Layout of the 1080 × 1920 portrait canvas ----------------------------------------------

constexpr float kTopBarHeight = 170.0f;
// Measured from the lower left corner of the canvas, y upwards. With kCdSize the disc reaches from
// 1140 to 1700 and stays under the top bar, whose lower edge is at 1750.
constexpr Vector2 kCdCentre{540.0f, 1420.0f};
constexpr float kCdSize = 560.0f;
constexpr float kSongNameY = 1110.0f;

// Theme tints laid over the backdrop, one per GameStyle (Xmas, NewYear, Normal, China, Japan,
// Halloween, Summer).
constexpr std::array<Color, 7> kThemeTints{{
    {0.85f, 0.20f, 0.25f, 0.30f},
    {0.95f, 0.75f, 0.25f, 0.30f},
    {0.30f, 0.35f, 0.90f, 0.30f},
    {0.90f, 0.25f, 0.10f, 0.30f},
    {0.95f, 0.55f, 0.70f, 0.30f},
    {0.95f, 0.45f, 0.05f, 0.30f},
    {0.10f, 0.80f, 0.80f, 0.30f},
}};
constexpr Color kBar{0.0f, 0.0f, 0.0f, 0.35f};

using engine::ui::At;
using engine::ui::Call;
using engine::ui::Fill;
using engine::ui::Line;
using engine::ui::MakeButton;
using engine::ui::Paint;
using engine::ui::Press;
using engine::ui::RectOf;

// Button captions stay on one line.
const engine::ui::CaptionLook kCaption{36, true};

// ---- Pieces ------------------------------------------------------------------------------------

void BuildBackdrop(ControllMenu& menu, Transform* home) {
    GameObject* background = Fill("Background", home);
    // Starts on picture 2, the number of kDefaultTheme; the list below holds the picture of each
    // theme at the theme's own number.
    menu.BgImage = Paint(background, "bg_home_2", Color::white, false);
    menu.BgMainMenu = background;
    for (int i = 0; i < 7; ++i) menu.BGs.push_back("bg_home_" + std::to_string(i));

    GameObject* effects = Fill("Effects", home);
    for (int i = 0; i < 7; ++i) {
        // One hidden layer per theme, in the order of kThemeTints, which the loop indexes: its
        // bound of 7 must not pass the size of that array.
        GameObject* effect = Fill("Effect" + std::to_string(i), effects->transform());
        Paint(effect, "gradient_theme_" + std::to_string(i), kThemeTints[static_cast<std::size_t>(i)], false);
        effect->SetActive(false);
        menu.effecttheme.push_back(effect);
    }

    // The anchor is the middle of the lower edge, so 540, half the canvas width, is taken off the
    // x of kCdCentre, leaving 0. The glow is 336 wide, 0.6 of the disc.
    GameObject* light = At("Light", home, {0.5f, 0}, {kCdCentre.x - 540.0f, kCdCentre.y}, {kCdSize * 0.6f, kCdSize * 0.6f});
    Paint(light, "light_glow", {1, 1, 1, 0.25f}, false);
    menu.TsuLight = light->transform();
}

void BuildTopBar(ControllMenu& menu, Transform* home) {
    GameObject* bar = GameObject::CreateUI("TopBar", home);
    RectTransform* rt = RectOf(bar);
    // Anchored to both upper corners with no extra width, the bar stays as wide as its parent; the
    // pivot on its upper edge makes its 170 units hang down from the top.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, kTopBarHeight};
    Paint(bar, "", kBar, false);
    Transform* t = bar->transform();

    // Left to right: quit, gems with the reward button, stars, then the four screen buttons.
    MakeButton("QuitButton", t, {0, 0.5f}, {60, 0}, {80, 80}, "exit", Color::white, "", [weak = engine::Weak<ControllMenu>(&menu)] {
        // The name is that of a panel, and of an animator state, set up in BuildPanels; renaming
        // it there means renaming it here.
        if (weak) weak->ShowPopup("PanelExitGame");
    });
    GameObject* gems = At("Gems", t, {0, 0.5f}, {245, 0}, {240, 90});
    Paint(gems, "pill_counter", {0, 0, 0, 0.4f}, false);
    Paint(At("Icon", gems->transform(), {0, 0.5f}, {45, 0}, {70, 70}), "gem", Color::white, false);
    menu.txtDiamond = Line(At("Value", gems->transform(), {0, 0.5f}, {150, 0}, {160, 80}), "0", 44);
    menu.txtDiamond->ShrinkToFit(24);  // a big balance still fits its counter
    MakeButton("GemsAdd", t, {0, 0.5f}, {410, 0}, {80, 80}, "button_round", kAccent, "+",
               Call(&menu, &ControllMenu::clickReward), kCaption);

    GameObject* stars = At("Stars", t, {0, 0.5f}, {560, 0}, {190, 90});
    Paint(stars, "pill_counter", {0, 0, 0, 0.4f}, false);
    Paint(At("Icon", stars->transform(), {0, 0.5f}, {45, 0}, {70, 70}), "star", Color::white, false);
    menu.txtAllStar = Line(At("Value", stars->transform(), {0, 0.5f}, {130, 0}, {100, 80}), "0", 44);

    engine::Weak<ControllMenu> weak(&menu);
    // The caption also names the picture: "Shop" asks for "button_Shop", so a new wording needs a
    // picture of that name. The text goes on a child label that fills the button, and MakeButton
    // itself gets an empty caption.
    auto screenButton = [&](const std::string& name, float x, const std::string& caption, std::function<void()> onClick) {
        engine::Button* button = MakeButton(name, t, {0, 0.5f}, {x, 0}, {90, 90}, "button_" + caption, kAccent, "", std::move(onClick));
        Line(Fill("Label", button->transform()), caption, 28);
        return button;
    };
    screenButton("ShopButton", 730, "Shop", [weak] {
        if (weak) weak->OpenShop(0);
    });
    // The theme shop opens its own panel; it binds this button when it is built.
    menu.shopThemeicon = screenButton("ThemeShopButton", 825, "Theme", [] {})->gameObject();
    screenButton("StyleButton", 920, "Style", Call(&menu, &ControllMenu::NextStyle));
    screenButton("RankButton", 1015, "Rank", Call(&menu, &ControllMenu::clickRank));
}

void BuildCurrentSong(ControllMenu& menu, Transform* home) {
    engine::Button* cdButton = MakeButton("CD", home, {0.5f, 0}, {0, kCdCentre.y}, {kCdSize, kCdSize}, "cd_disc_00",
                                          Color::white, "", Call(&menu, &ControllMenu::clickPlay));
    menu.cd = cdButton->gameObject()->GetComponent<engine::Image>();
    // Gives cd_disc_00 to cd_disc_15, with a zero added below ten. BigCdPicture can return 15, so
    // the list needs its 16 entries.
    for (int i = 0; i < 16; ++i) menu.CDs.push_back((i < 10 ? "cd_disc_0" : "cd_disc_") + std::to_string(i));

    // Moved 40 units left of the middle, the 860 wide name ends at 930, just where the play
    // button, 100 wide around 980, begins.
    engine::Text* name = Line(At("SongName", home, {0.5f, 0}, {-40, kSongNameY}, {860, 80}), "", 46);
    name->richText = false;  // catalog texts are shown as written
    name->ShrinkThenElide(30);  // an own song is named after its file, however long
    menu.txtLastSong = name;

    menu.Playsong = MakeButton("PlayButton", home, {0.5f, 0}, {440, kSongNameY}, {100, 100}, "button_play", kAccent, "",
                               Call(&menu, &ControllMenu::clickPlay));

    // In this list and the two after it the "on" picture comes first, so index 0 is on and 1 is
    // off.
    for (const char* s : {"like_heart_on", "like_heart_off"}) menu.sprLike.push_back(s);
    for (const char* s : {"star_on", "star_off"}) menu.sprStar.push_back(s);
    for (const char* s : {"button_play_on", "button_play_off"}) menu.sprbtnPlay.push_back(s);
    for (int i = 0; i < 9; ++i) menu.BarSongs.push_back("bar_song_" + std::to_string(i));
}

// One state per panel; entering it shows that panel and hides the others.
std::shared_ptr<engine::AnimatorController> PanelsController(const std::vector<std::string>& panels) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Panels";
    controller->states.push_back({"Idle", 0.0f, false, 1.0f, {{0.0f, "HideAll"}}});
    // For PanelShop this makes a state "PanelShop" that fires "ShowPanelShop"; BuildPanels must
    // register a method under just that name.
    for (const std::string& panel : panels) controller->states.push_back({panel, 0.3f, false, 1.0f, {{0.0f, "Show" + panel}}});
    return controller;
}

// Makes a dimmed layer with a titled box in it and returns the layer, hidden. Callers reach the
// box with Find("Box"), so its name must stay. The title is 40 units narrower than the box.
GameObject* PanelBox(const std::string& name, Transform* parent, const std::string& title, Vector2 size) {
    GameObject* panel = Fill(name, parent);
    Paint(panel, "", kDim);  // the dim catches presses meant for what lies under it
    GameObject* box = At("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Paint(box, "panel_box", kPanel);
    Line(At("Title", box->transform(), {0.5f, 1}, {0, -70}, {size.x - 40, 80}), title, 52);
    panel->SetActive(false);
    return panel;
}

void BuildPanels(ControllMenu& menu, Transform* home) {
    GameObject* panelsObject = Fill("Panels", home);
    auto* animator = panelsObject->AddComponent<engine::Animator>();
    menu.Panels = animator;
    ControllMenu* m = &menu;
    engine::Weak<ControllMenu> weak(m);
    // Shared by several closing buttons below; it holds a weak handle because the buttons keep it
    // after this function has returned.
    auto hidePanels = [weak] {
        if (weak) weak->Panelcontrol(false);
    };

    // The shop: page 0 gems, 1 balls, 2 trails (the shop's own screens fill pages 1 and 2).
    GameObject* shopPanel = PanelBox("PanelShop", panelsObject->transform(), "Shop", {960, 1400});
    Transform* shopBox = shopPanel->transform()->Find("Box");
    auto* shop = shopPanel->AddComponent<ControllPanelShop>();
    menu.shop = shop;
    engine::Weak<ControllPanelShop> weakShop(shop);
    const std::array<const char*, 3> tabs{"Gems", "Balls", "Trails"};
    for (int i = 0; i < 3; ++i) {
        // The page leaves 280 units free at the top of the box for the title and the tabs, which
        // end 225 units down.
        GameObject* page = Fill("Page" + std::to_string(i), shopBox, 30, 30, 30, 280);
        // Pages are stored in tab order, as swapShop is given the same index; only the gem page is
        // active at first.
        page->SetActive(i == 0);
        shop->shopObj.push_back(page);
        // Each page carries the mark under its own tab, so the tab of the page shown reads as chosen.
        Paint(At("TabMark", page->transform(), {0.5f, 1}, {-300.0f + 300.0f * i, 38}, {200, 8}), "bar_tab", Color::white, false);
        // The tabs stand at -300, 0 and 300, the same x as the mark on their page. The index is
        // copied into the callback, since the loop variable is gone when a tab is pressed.
        MakeButton(std::string("Tab") + tabs[static_cast<std::size_t>(i)], shopBox, {0.5f, 1}, {-300.0f + 300.0f * i, -180},
                   {260, 90}, "button_tab", kAccent, tabs[static_cast<std::size_t>(i)], [weakShop, i] {
                       if (weakShop) weakShop->swapShop(i);
                   }, kCaption);
    }
    Transform* gemPage = shopBox->Find("Page0");
    MakeButton("WatchAds", gemPage, {0.5f, 1}, {0, -100}, {600, 130}, "button_ads", kAccent, "+100 gems: watch a video",
               Call(&menu, &ControllMenu::clickReward), kCaption);
    // Inside this callback shopPanel is a handle of the Panels object and hides the outer variable
    // of that name, so showPanel receives the whole layer and not the shop's own panel.
    engine::Button* shopClose = MakeButton("Close", shopBox, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", [weak, shopPanel = engine::Weak<GameObject>(panelsObject)] {
        if (weak && shopPanel) weak->showPanel(shopPanel.get());
    });

    GameObject* reward = PanelBox("PanelReward", panelsObject->transform(), "Need more gems?", {900, 700});
    Transform* rewardBox = reward->transform()->Find("Box");
    MakeButton("WatchAds", rewardBox, {0.5f, 0.5f}, {0, -40}, {600, 130}, "button_ads", kAccent, "+100 gems: watch a video",
               Call(&menu, &ControllMenu::clickReward), kCaption);
    engine::BackKey::Presses(shopPanel, shopClose);
    engine::BackKey::Presses(reward, MakeButton("Close", rewardBox, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", hidePanels));

    GameObject* exitGame = PanelBox("PanelExitGame", panelsObject->transform(), "Leave the game?", {900, 600});
    Transform* exitBox = exitGame->transform()->Find("Box");
    MakeButton("Yes", exitBox, {0.5f, 0.5f}, {-200, -80}, {320, 120}, "button_yes", kAccent, "Quit",
               Call(&menu, &ControllMenu::QuitGame), kCaption);
    // On this panel the back key is tied to "Stay", so it closes the question and does not quit.
    engine::BackKey::Presses(exitGame, MakeButton("No", exitBox, {0.5f, 0.5f}, {200, -80}, {320, 120}, "button_no", Color::gray,
                                                  "Stay", hidePanels, kCaption));

    GameObject* permission = PanelBox("PanelPermission", panelsObject->transform(), "Allow access to your music?", {900, 600});
    engine::BackKey::Presses(permission, MakeButton("Close", permission->transform()->Find("Box"), {1, 1}, {-60, -60}, {80, 80}, "close",
                                                    Color::white, "", hidePanels));

    // Names and pages run in step: the method "Show" plus names[i] shows pages[i], so a panel
    // added to one list must be added to the other at the same place.
    const std::vector<std::string> names{"PanelShop", "PanelReward", "PanelExitGame", "PanelPermission"};
    std::vector<engine::Weak<GameObject>> pages{shopPanel, reward, exitGame, permission};
    // Copies the weak handles, because the animator keeps the method after this function ends.
    // Index -1 matches no page and so hides them all; the cast to int keeps that comparison
    // signed.
    auto showOnly = [pages](int which) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == which);
    };
    animator->SetController(PanelsController(names));
    animator->SetEventMethod("HideAll", [showOnly] { showOnly(-1); });
    for (std::size_t i = 0; i < names.size(); ++i)
        animator->SetEventMethod("Show" + names[i], [showOnly, i] { showOnly(static_cast<int>(i)); });
    panelsObject->SetActive(false);
}

// The gift's two pictures: wrapped until the tap, then the lid thrown up as the burst goes off.
constexpr const char* kGiftClosed = "gift_box_closed";
constexpr const char* kGiftOpened = "gift_box_open";
// ShowValue in HomeRewards.cpp waits the same 0.25 s before it plays Fire; change both together,
// or the lid and the burst drift apart.
constexpr float kGiftLidTime = 0.25f;  // into "Open": with the burst of Fire

// The box's movements, played by the animator's states: "Appear" grows it in, "Open" shakes it
// until the lid goes and then springs it back from a squeeze.
engine::Animation* GiftMoves(GameObject* box) {
    auto* moves = box->AddComponent<engine::Animation>();
    moves->playAutomatically = false;
    engine::AnimationClip appear;
    appear.name = "Appear";
    appear.length = 0.5f;
    // Both movements last the 0.5 s of the clip, which is also the length of the "Appear" state:
    // the box grows from 0.3 of its size while it turns upright from -20 degrees.
    appear.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, 0.5f, {0.3f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f}, true});
    appear.tweens.push_back({engine::TweenProperty::LocalEulerAngles, 0.0f, 0.5f, {0, 0, -20.0f}, {0, 0, 0}, true});
    moves->AddClip(std::move(appear));
    engine::AnimationClip open;
    open.name = "Open";
    open.length = 0.6f;
    // The turn from 12 degrees is over at kGiftLidTime, when the picture changes, while the scale
    // goes on springing back until 0.6 s.
    open.tweens.push_back({engine::TweenProperty::LocalEulerAngles, 0.0f, kGiftLidTime, {0, 0, 12.0f}, {0, 0, 0}});
    open.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, 0.6f, {1.12f, 0.86f, 1.0f}, {1.0f, 1.0f, 1.0f}, true});
    moves->AddClip(std::move(open));
    return moves;
}

// Wires the gift from tap to picture: a press on the box calls OpenGift, which plays "Open" on the
// animator; the animator's events then run the clip and, at 0.25 s, swap the picture. The parts
// stored in the menu are the ones HomeRewards shows and hides.
void BuildGiftPanel(ControllMenu& menu, Transform* home) {
    GameObject* panel = Fill("GiftPanel", home);
    Paint(panel, "", kDim);
    menu.PanelGift = panel;
    Transform* t = panel->transform();
    // The card the box, its hint, the gems and the buttons stand on, like every pop-up's.
    Paint(At("Card", t, {0.5f, 0.5f}, {0, -80}, {900, 1060}), "panel_box", kPanel, false);

    GameObject* box = At("GiftBox", t, {0.5f, 0.5f}, {0, 150}, {420, 420});
    engine::Image* picture = Paint(box, kGiftClosed, Color::white);
    Press(box, Call(&menu, &ControllMenu::OpenGift));
    engine::Animation* moves = GiftMoves(box);
    auto* anim = box->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Gift";
    // HomeRewards plays the states by these names, and each event name must match a SetEventMethod
    // below.
    controller->states.push_back({"Appear", 0.5f, false, 1.0f, {{0.0f, "Wrapped"}}});
    controller->states.push_back({"Open", 0.6f, false, 1.0f, {{0.0f, "Shake"}, {kGiftLidTime, "LidOff"}}});
    anim->SetController(controller);
    engine::Weak<engine::Image> weakPicture(picture);
    engine::Weak<engine::Animation> weakMoves(moves);
    // Puts the closed picture back, which the last gift left open. The clip in progress is stopped
    // first so that it no longer moves the box when the new one begins.
    anim->SetEventMethod("Wrapped", [weakPicture, weakMoves] {
        if (weakPicture) weakPicture->sprite = kGiftClosed;
        if (weakMoves) {
            weakMoves->Stop();
            weakMoves->Play("Appear");
        }
    });
    anim->SetEventMethod("Shake", [weakMoves] {
        if (weakMoves) {
            weakMoves->Stop();
            weakMoves->Play("Open");
        }
    });
    anim->SetEventMethod("LidOff", [weakPicture] {
        if (weakPicture) weakPicture->sprite = kGiftOpened;
    });
    menu.GiftAnim = anim;

    // The hint and the gem count stand on the same spot. OpenGift hides the hint before ShowValue
    // shows the count, so they are not seen together.
    GameObject* guide = At("GuideGift", t, {0.5f, 0.5f}, {0, -150}, {800, 80});
    Line(guide, "Tap the gift to open it", 44);
    menu.GuideGift = guide;

    GameObject* fire = At("Fire", t, {0.5f, 0.5f}, {0, 150}, {10, 10});
    auto* burst = fire->AddComponent<engine::ParticleSystem>();
    burst->duration = 0.5f;
    burst->burstCount = 40;
    burst->startSize = 0.22f;  // sparks that fly out past the box's sides
    burst->startSpeed = 4.5f;
    burst->startLifetime = 0.8f;
    burst->startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    menu.Fire = burst;

    GameObject* getGem = At("GetGem", t, {0.5f, 0.5f}, {0, -150}, {360, 110});
    Paint(At("Icon", getGem->transform(), {0, 0.5f}, {55, 0}, {90, 90}), "gem", Color::white, false);
    // ShowValue writes 100 here before GetGem is shown, and ClaimComplete changes it to 200; the 0
    // stands only until then.
    menu.ValueGift = Line(At("Value", getGem->transform(), {0, 0.5f}, {220, 0}, {200, 100}), "0", 60);
    menu.GetGem = getGem;

    menu.X2Gift = MakeButton("X2Gift", t, {0.5f, 0.5f}, {0, -330}, {520, 130}, "button_ads", kAccent, "x2 with a video",
                             Call(&menu, &ControllMenu::ClaimX2), kCaption)->gameObject();
    engine::Button* giftClose = MakeButton("Close", t, {0.5f, 0.5f}, {0, -500}, {360, 110}, "button_wide", Color::gray, "Close",
                                           Call(&menu, &ControllMenu::ExitGift), kCaption);
    menu.Close = giftClose->gameObject();
    engine::BackKey::Presses(panel, giftClose);
    panel->SetActive(false);
}

// The layer stands beside the home screen, not inside it, and has a canvas of its own; its order
// of 10 keeps it below the message pop-up, which has 20.
void BuildLoading(ControllMenu& menu, Transform* vornell) {
    GameObject* layer = GameObject::CreateUI("Loading", vornell);
    layer->AddComponent<engine::Canvas>()->sortingOrder = 10;
    GameObject* loading = Fill("LoadingGame", layer->transform());
    Paint(loading, "", {0.03f, 0.02f, 0.08f, 1.0f});
    auto* panel = loading->AddComponent<LoadGameplay>();
    Line(At("Title", loading->transform(), {0.5f, 0.5f}, {0, 160}, {900, 100}), "Loading", 64);
    GameObject* barBack = At("BarBack", loading->transform(), {0.5f, 0.5f}, {0, 0}, {800, 50});
    Paint(barBack, "bar_back", {1, 1, 1, 0.2f}, false);
    GameObject* fill = Fill("Bar", barBack->transform());
    engine::Image* bar = Paint(fill, "bar_fill", kAccent, false);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    panel->processing = bar;
    panel->Number = Line(At("Number", loading->transform(), {0.5f, 0.5f}, {0, -100}, {400, 80}), "0%", 48);
    panel->Number->richText = true;  // the panel writes its percent sign small: "70<size=20>%</size>"
    menu.LoadingGame = loading;
    loading->SetActive(false);
}

void BuildPopup(ControllMenu& menu, Transform* vornell) {
    GameObject* layer = GameObject::CreateUI("Popup", vornell);
    layer->AddComponent<engine::Canvas>()->sortingOrder = 20;
    GameObject* popup = Fill("PanelOutOf", layer->transform());
    Paint(popup, "", kDim);
    GameObject* box = At("Box", popup->transform(), {0.5f, 0.5f}, {0, 0}, {900, 420});
    Paint(box, "panel_box", kPanel);
    engine::Text* text = Line(At("Text", box->transform(), {0.5f, 0.5f}, {0, 60}, {840, 200}), "", 46);
    // Long messages break at 840 units; what is then still too big is left to the shrinking below,
    // down to size 24.
    text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text->ShrinkToFit(24);  // a long message (the ball-count lock's, at its own size) keeps every word
    menu.txtoutof = text;
    engine::Weak<GameObject> weakPopup(popup);
    engine::BackKey::Presses(popup, MakeButton("OkButton", box->transform(), {0.5f, 0.5f}, {0, -120}, {300, 110}, "button_ok", kAccent, "OK", [weakPopup] {
        if (weakPopup) weakPopup->SetActive(false);
    }, kCaption));
    menu.panelOutOF = popup;
    popup->SetActive(false);
}

// The buttons that stand on the home screen itself give way under a finger: 0.9 of their size
// while pressed (ExitUi), whole again when released or left (EnterUi).
constexpr const char* kPressFeedbackButtons[] = {
    "TopBar/QuitButton", "TopBar/GemsAdd",   "TopBar/ShopButton",  "TopBar/ThemeShopButton", "TopBar/StyleButton",
    "TopBar/RankButton", "CD",               "PlayButton",         "AchievementButton",      "SettingButton",
    "ImportButton",
};

// Finds each button by its path under the home screen, so the builders that create them must have
// run. A path that no longer matches costs that button its feedback and leaves a warning; the
// others are still bound.
void BindPressFeedback(ControllMenu& menu, Transform* home) {
    engine::Weak<ControllMenu> weak(&menu);
    for (const char* path : kPressFeedbackButtons) {
        Transform* button = home->Find(path);
        if (button == nullptr) {
            engine::Debug::LogWarning(std::string("home screen: no button ") + path + " for press feedback");
            continue;
        }
        auto* trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
        engine::Weak<GameObject> target(button->gameObject());
        // Used for release and for leaving: a finger that slides off the button must restore its
        // size too, or the button would stay small.
        auto whole = [weak, target](engine::PointerEventData&) {
            if (weak && target) weak->EnterUi(target->transform());
        };
        trigger->onPointerDown.AddListener([weak, target](engine::PointerEventData&) {
            if (weak && target) weak->ExitUi(target->transform());
        });
        trigger->onPointerUp.AddListener(whole);
        trigger->onPointerExit.AddListener(whole);
    }
}

}  // namespace

void BuildHomeScene() {
    GameObject* vornell = GameObject::Create("Vornell");

    GameObject* loaderObject = GameObject::Create("ReadDataSong", vornell);
    loaderObject->AddComponent<ReadDataSong>();

    GameObject* analyzerObject = GameObject::Create("Analyzer", vornell);
    auto* analyzer = analyzerObject->AddComponent<Palvert::RhythmAnalyzer>();
    analyzerObject->AddComponent<Palvert::OnsetDetector>();
    analyzerObject->SetActive(false);

    GameObject* home = GameObject::CreateUI("Home", vornell->transform());
    home->AddComponent<engine::Canvas>();
    // Comes before the builders, since they write the parts they make into its fields.
    auto* menu = home->AddComponent<ControllMenu>();
    menu->Vornell = vornell;
    menu->analyzer = analyzer;
    menu->audioBG = home->AddComponent<engine::AudioSource>();
    menu->audioBG->loop = true;  // the menu music and previews run on until something else plays
    // A separate component for routines that must outlast a scroll of the song list, which stops
    // those of the menu; the gift's count-up runs on it.
    menu->routines = home->AddComponent<MenuRoutines>();
    Transform* t = home->transform();

    BuildBackdrop(*menu, t);
    BuildTopBar(*menu, t);
    BuildCurrentSong(*menu, t);
    // The inset at the top leaves the list the lowest kSongListTop units of a canvas 1920 high.
    GameObject* list = Fill(homescene::kSongListName, t, 0, 0, 0, 1920.0f - homescene::kSongListTop);
    // Achievements, settings, rating, the speaker and the achievement pop-up (HomeExtrasScene.h).
    homescene::BuildHomeExtras(*menu, t, vornell->transform());
    BuildPanels(*menu, t);
    BuildGiftPanel(*menu, t);
    BuildLoading(*menu, vornell->transform());
    BuildPopup(*menu, vornell->transform());

    homescene::BuildSongList(*menu, *RectOf(list));
    // The song mode panel, the ball, trail and theme shops and the pop-up's close (menus/ShopScene.h).
    shopscene::BuildShopScreens(*menu);
    ownsongscene::BuildImport(*menu, *vornell->transform(), *t);  // needs the list's own-song rows
    BindPressFeedback(*menu, t);
}
