/*
 * Builds the home screen's achievement, settings and rating panels, its speaker picture and the
 * reward pop-up as trees of UI objects, then hands the widgets to the components that run them.
 * BuildHomeExtras drives it; the builders it calls create objects, fill in the components' public
 * fields and bind button presses, and after that control passes to those components. Handlers
 * written as lambdas hold weak references, so a press that outlives its target skips the call on
 * it. Build order matters in two ways: later siblings draw over earlier ones, and an object has to
 * exist before a callback can be bound to it.
 */
#include "play/ResultScene.h"
#include "menus/HomeExtrasScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/AchievementManager.h"
#include "menus/AudioSourceGetSpectrumData.h"
#include "menus/ChangeSaveArea.h"
#include "menus/ControllMenu.h"
#include "menus/MenuHooks.h"
#include "menus/MenuPalette.h"
#include "menus/PrivacyPolicy.h"
#include "menus/Rotate.h"
#include "menus/achievedItem.h"
#include "menus/autohide.h"
#include "menus/notificationController.h"
#include "menus/scalev3.h"
#include "menus/SettingsRules.h"
#include "menus/settingController.h"
#include "menus/starControl.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

using menupalette::kAccent;
using menupalette::kDim;
using menupalette::kPanel;

// ---- Look ------------------------------------------------------------------------------------

constexpr Color kDot{0.95f, 0.20f, 0.20f, 1.0f};
// Tints the tick that takes the place of the claim button once a row's reward has been taken.
constexpr Color kClaimed{0.35f, 0.75f, 0.45f, 1.0f};

// Where the two buttons and the speaker stand: beside the CD, under the top bar.
constexpr float kSideButtonsY = -300.0f;  // from the top of the screen
constexpr Vector2 kSideButtonSize{150.0f, 150.0f};
// The progress bar, labels and claim slot in MakeRow are placed by fixed offsets inside this size,
// so a change here means checking those offsets too.
constexpr Vector2 kRowSize{880.0f, 210.0f};
// Changing this number stops the build at the static_assert beside the icon list in
// BuildAchievements, so that the list is revised in the same edit.
constexpr int kRowIcons = 2;  // the table's icon indexes 0 (a goal) and 1 (a song unlock)
// Degrees the speaker's ring turns per tick.
constexpr float kSpeakerTurn = 6.0f;
// The pop-up's animation lengths.
constexpr float kNoticeIn = 0.4f;
// Serves both as the length of the closing state and as the time of its two events, so they fall
// at the very end of the animation.
constexpr float kNoticeOut = 0.3f;

// ---- Small builders ------------------------------------------------------------------------------

using engine::ui::At;
using engine::ui::Call;
using engine::ui::Fill;
using engine::ui::Line;
using engine::ui::MakeButton;
using engine::ui::Paint;
using engine::ui::Press;
using engine::ui::RectOf;

// Button captions stay on one line.
const engine::ui::CaptionLook kCaption{32, true};

// A full-screen panel: a dim that catches presses meant for what lies under it, and its box.
GameObject* PanelBox(const std::string& name, Transform* parent, const std::string& title, Vector2 size, GameObject** box) {
    // The panel fills its parent and the box is its child, so switching the panel off removes the
    // dim and the contents together.
    GameObject* panel = Fill(name, parent);
    Paint(panel, "", kDim);
    *box = At("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Paint(*box, "panel_box", kPanel);
    // The title is 40 narrower than the box, leaving 20 on either side: a box 900 wide gets a
    // title 860 wide. Centred 70 below the top edge and 80 high, it ends at 110, and contents have
    // to start below that.
    Line(At("Title", (*box)->transform(), {0.5f, 1}, {0, -70}, {size.x - 40, 80}), title, 52);
    return panel;
}

// Returns a handler that can be stored longer than the object lives. If the object is gone, a
// press still gives the click sound and changes nothing else.
std::function<void()> Hide(GameObject* object, bool clickSound = true) {
    engine::Weak<GameObject> weak(object);
    return [weak, clickSound] {
        if (clickSound) menuhooks::ClickSound();
        if (weak) weak->SetActive(false);
    };
}

// The opening counterpart of Hide, with the same weak hold on the object; here the click sound
// cannot be turned off.
std::function<void()> ShowWithClick(GameObject* object) {
    engine::Weak<GameObject> weak(object);
    return [weak] {
        menuhooks::ClickSound();
        if (weak) weak->SetActive(true);
    };
}

// ---- Achievements ------------------------------------------------------------------------------

// The row template: builds one row and wires its claim button to the row.
GameObject* MakeRow(Transform* parent) {
    // The zero position is of no consequence, because the VerticalLayoutGroup on the list's
    // content places the rows.
    GameObject* row = At("Row", parent, {0, 1}, {0, 0}, kRowSize);
    // Added before the widgets because the claim button's callback is bound to it. Its fields are
    // filled one after another below, so the row is ready for use only when MakeRow returns.
    auto* item = row->AddComponent<achievedItem>();
    item->khung = Paint(row, "bar_song_1", Color::white);
    Transform* t = row->transform();

    item->Logo = Paint(At("Logo", t, {0, 0.5f}, {85, 0}, {120, 120}), "achievement_icon_0", Color::white, false);
    engine::Text* description = Line(At("Description", t, {0, 1}, {400, -45}, {480, 60}), "", 38, engine::TextAnchor::MiddleLeft);
    description->richText = false;  // the table's text is shown as written
    item->descriptionLabel = description;

    GameObject* progress = At("Progress", t, {0, 0}, {400, 50}, {480, 36});
    Paint(progress, "progress_back", {1, 1, 1, 0.2f}, false);
    engine::Image* fill = Paint(Fill("Fill", progress->transform()), "progress_fill", kAccent, false);
    // With a horizontal fill, fillAmount runs from 0 (empty) to 1 (full): 0.5 would show 240 of
    // the bar's 480 units. A new row starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    item->percentimg = fill;
    // The two numbers stand just above the ends of the bar. The bar covers x 160 to 640; this
    // label covers 170 to 330 and the finish label 470 to 630, so long numbers have 140 between
    // them before they meet.
    item->currentpointtxt = Line(At("Current", t, {0, 0}, {250, 97}, {160, 40}), "0", 30, engine::TextAnchor::MiddleLeft);
    item->finishpointtxt = Line(At("Finish", t, {0, 0}, {550, 97}, {160, 40}), "0", 30, engine::TextAnchor::MiddleRight);

    // Claim, Locked and Claimed share one slot at the right edge of the row, 120 in from it. They
    // are separate objects, so the row's look changes by switching which one is active.
    engine::Button* claim = MakeButton("Claim", t, {1, 0.5f}, {-120, 0}, {200, 110}, "button_claim", kAccent, "", Call(item, &achievedItem::clickClaim));
    item->unlockedobj = claim->gameObject();
    // The reward is gems: the gem beside the number says so.
    Paint(At("Gem", claim->transform(), {0, 0.5f}, {45, 0}, {50, 50}), "gem", Color::white, false);
    item->rewardtext = Line(Fill("Reward", claim->transform(), 60, 0, 0, 0), "0", 40);
    GameObject* locked = At("Locked", t, {1, 0.5f}, {-120, 0}, {200, 110});
    Paint(locked, "button_locked", {1, 1, 1, 0.25f}, false);
    item->lockedobj = locked;
    Paint(At("Gem", locked->transform(), {0, 0.5f}, {45, 0}, {50, 50}), "gem", {1, 1, 1, 0.6f}, false);
    item->rewardtxt2 = Line(Fill("Reward", locked->transform(), 60, 0, 0, 0), "0", 40);
    GameObject* claimed = At("Claimed", t, {1, 0.5f}, {-120, 0}, {200, 110});
    Paint(claimed, "tick", kClaimed, false);
    item->Clampcomplete = claimed;
    // Has the same centre as the claim slot, so a gem starting here appears to leave the button
    // that was pressed.
    item->z = At("Z", t, {1, 0.5f}, {-120, 0}, {10, 10});
    // With Claimed and Claim both off, a new row shows the Locked look until its component is told
    // otherwise.
    claimed->SetActive(false);
    claim->gameObject()->SetActive(false);
    return row;
}

// The flying-gem template: a gem picture that moves by its body.
GameObject* MakeGem(Transform* parent) {
    GameObject* gem = At("Gem", parent, {0, 0}, {0, 0}, {70, 70});
    Paint(gem, "gem", Color::white, false);
    // A kinematic body ignores gravity and forces, so the gem moves only as code drives it and
    // does not fall off the screen.
    gem->AddComponent<engine::Rigidbody>()->isKinematic = true;
    gem->AddComponent<PointContr2>();
    // A gem is made switched off, so whoever takes one has to activate it before it can be seen.
    gem->SetActive(false);
    return gem;
}

void BuildAchievements(ControllMenu& menu, Transform* home) {
    GameObject* holder = Fill("Achievements", home);
    // Built before its component, so the panel's Awake finds every widget wired.
    GameObject* box = nullptr;
    GameObject* panel = PanelBox("Panel", holder->transform(), "Achievements", {980, 1600}, &box);
    Transform* b = box->transform();

    GameObject* gems = At("Gems", b, {0, 1}, {170, -160}, {260, 90});
    Paint(gems, "pill_counter", {0, 0, 0, 0.4f}, false);
    GameObject* gemIcon = At("Icon", gems->transform(), {0, 0.5f}, {45, 0}, {70, 70});
    Paint(gemIcon, "gem", Color::white, false);
    engine::Text* balance = Line(At("Value", gems->transform(), {0, 0.5f}, {160, 0}, {160, 80}), "0", 44);
    auto* pulse = gems->AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    // One tween brings the counter from 1.15 times its size back to normal in 0.25 s, so the clip
    // ends with the scale restored and can be played again at once.
    clip.name = "Pulse";
    clip.length = 0.25f;
    clip.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, 0.25f, {1.15f, 1.15f, 1.0f}, {1.0f, 1.0f, 1.0f}, true});
    pulse->clips.push_back(clip);
    // The counter should pulse on request, not each time the panel is opened.
    pulse->playAutomatically = false;
    auto* sound = gems->AddComponent<engine::AudioSource>();
    // Without the database or its sound holder the source is left with no clip, and the rest of
    // the panel is still built.
    if (database::Instance != nullptr && database::Instance->sfxcontrol) sound->clip = database::Instance->sfxcontrol->ClickDiamon;

    // The top inset of 240 keeps the list under the header: the gem counter is centred 160 down
    // and 90 high, so it ends at 205, leaving a gap of 35.
    GameObject* list = Fill("List", b, 40, 40, 40, 240);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = Fill("Viewport", list->transform());
    // Mask clips its children by the graphic on its own object, so the viewport needs a picture
    // even though it is nearly clear.
    Paint(viewport, "", {0, 0, 0, 0.15f});
    viewport->AddComponent<engine::Mask>();
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    RectTransform* crt = RectOf(content);
    // Anchored along the viewport's top edge with its pivot there too, the content keeps the
    // viewport's width and grows downwards, so the first row stays at the top as rows are added.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 18.0f;
    column->padding = {10, 10, 10, 10};
    // Takes the height from the rows; at the zero height set above there would be nothing to
    // scroll. Five rows 210 high come to 10 + 5 * 210 + 4 * 18 + 10 = 1142.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    scroll->viewport = RectOf(viewport);

    // Made after the panel and outside it, so flying gems draw over the box and are not hidden
    // with it when it closes.
    GameObject* points = Fill("Points", holder->transform());

    auto* manager = holder->AddComponent<AchievementManager>();
    manager->achievementItemPrefab = [](Transform* parent) { return MakeRow(parent); };
    manager->scrollViewContent = content->transform();
    manager->diamontxt = balance;
    manager->diamonanim = pulse;
    manager->adsource = sound;
    // An entry's position is the icon index used by the achievement table, so the order must stay
    // as it is and new icons go at the end.
    manager->avatalogo = {"achievement_icon_0", "achievement_icon_1"};
    static_assert(kRowIcons == 2);
    manager->ParentPoint = points->transform();
    manager->PosGem = gemIcon->transform();
    manager->PointGem = [](Transform* parent) { return MakeGem(parent); };
    // Copies the function held in PointGem, so it must come after the line above. Set earlier, the
    // pool would get an empty function.
    manager->QuePoint.prefab = manager->PointGem;
    manager->QuePoint.parent = points->transform();
    manager->panel = panel;
    // The back key is tied to the Close button itself, so both ways out run the same handler and
    // go through the manager's HidePanel instead of just switching the object off.
    engine::BackKey::Presses(panel, MakeButton("Close", b, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", [weak = engine::Weak<AchievementManager>(manager)] {
        menuhooks::ClickSound();
        if (weak) weak->HidePanel();
    }));
    // Only the panel is hidden. The manager sits on the holder, which stays active, so it can
    // still serve the button's dot and counter while the panel is closed.
    panel->SetActive(false);

    // The button beside the CD, with the dot that says something can be claimed.
    engine::Weak<AchievementManager> weakManager(manager);
    // The press handler is stored in the button, so it keeps the menu weakly too. The panel opens
    // first and the click is logged after it, and either step is skipped alone if its object is
    // gone.
    engine::Weak<ControllMenu> weakMenu(&menu);
    engine::Button* open = MakeButton("AchievementButton", home, {0, 1}, {110, kSideButtonsY}, kSideButtonSize, "button_trophy",
                                      kAccent, "Goals", [weakManager, weakMenu] {
                                          menuhooks::ClickSound();
                                          if (weakManager) weakManager->ShowPanel();
                                          if (weakMenu) weakMenu->AchievedLogEventClick();
                                      }, kCaption);
    // Centred 15 inside the button's top right corner with a half-width of 28, so it sticks out by
    // 13 on both sides. The count is its child and disappears with it.
    GameObject* dot = At("Dot", open->transform(), {1, 1}, {-15, -15}, {56, 56});
    Paint(dot, "dot", kDot, false);
    manager->notiText = Line(Fill("Count", dot->transform()), "0", 30);
    manager->notificationdot = dot;
    dot->SetActive(false);
    // The home controller refreshes the panel's counter when the button is pressed.
    menu.peers.achievementsChangeText = [weakManager] {
        if (weakManager) weakManager->changetextdiamon();
    };
}

// ---- The pop-up --------------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> NoticeController() {
    // The state names come from notificationController's constants, so the controller and this
    // table cannot drift apart. The event names are plain strings and must match the
    // SetEventMethod calls in BuildNotice. Opening shows the box at 0 s and the glow at 0.4 s;
    // closing has both its events at 0.3 s, with the box hidden before destroynot in the list.
    // Idle has no events, so nothing is shown by it.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Notification";
    controller->states.push_back({"Idle", 0.0f, false, 1.0f, {}});
    controller->states.push_back(
        {notificationController::kStateNew, kNoticeIn, false, 1.0f, {{0.0f, "Appear"}, {kNoticeIn, "showeffect"}}});
    controller->states.push_back(
        {notificationController::kStateClaim, kNoticeOut, false, 1.0f, {{kNoticeOut, "Disappear"}, {kNoticeOut, "destroynot"}}});
    return controller;
}

void BuildNotice(Transform* vornell) {
    // The animator and controller are put on this layer and not on the box. The Disappear event
    // switches the box off, and an animator on it would go off too, before the closing state was
    // done.
    GameObject* layer = GameObject::CreateUI("Notice", vornell);
    layer->AddComponent<engine::Canvas>()->sortingOrder = 15;  // over the loading panel and play, under the message pop-up
    GameObject* safe = Fill("SafeArea", layer->transform());
    // Over the result screen too: it reaches no lower than the result screen keeps clear.
    constexpr float kNoticeHeight = 300.0f;
    // The position given is that of the box's centre, so half the height is taken off to put the
    // bottom edge on the limit. If the limit were 500, the centre would be at -350 and the box
    // would span 200 to 500 from the top.
    GameObject* noti = At("Noti", safe->transform(), {0.5f, 1}, {0, -(kNoticeBottomFromTop - kNoticeHeight / 2)}, {960, kNoticeHeight});
    Paint(noti, "panel_box", kPanel);
    Transform* n = noti->transform();
    engine::Text* title = Line(At("Title", n, {0.5f, 1}, {0, -45}, {900, 60}), "Achievement reached!", 40);
    title->raycastTarget = false;
    engine::Text* description = Line(At("Descript", n, {0.5f, 0.5f}, {-90, 10}, {600, 70}), "", 40);
    // Markup is off here and on for the reward line, so tags in a description appear as typed.
    description->richText = false;
    engine::Text* reward = Line(At("Reward", n, {0.5f, 0.5f}, {-90, -70}, {600, 60}), "", 40);
    reward->richText = true;  // our own text, with its colour markup
    GameObject* gem = At("Gem", n, {0, 0.5f}, {70, -10}, {80, 80});
    Paint(gem, "gem", Color::white, false);
    gem->AddComponent<Rotate>();
    GameObject* effect = At("Effect", n, {0.5f, 0.5f}, {0, 0}, {1000, 340});
    Paint(effect, "glow", {1.0f, 0.9f, 0.4f, 0.35f}, false);
    effect->AddComponent<autohide>();
    effect->SetActive(false);

    auto* animator = layer->AddComponent<engine::Animator>();
    // Keeps the current state if the layer is switched off and on again, instead of falling back
    // to the starting state in the middle of a notice.
    animator->keepStateOnDisable = true;
    auto* controller = layer->AddComponent<notificationController>();
    controller->notiobj = noti;
    controller->Descript = description;
    controller->Reward = reward;
    controller->me = animator;
    controller->achifx = effect;
    MakeButton("ClaimButton", n, {1, 0.5f}, {-130, -20}, {220, 110}, "button_claim", kAccent, "Claim",
               Call(controller, &notificationController::claimReward), kCaption);

    animator->SetController(NoticeController());
    engine::Weak<GameObject> weakNoti(noti);
    engine::Weak<GameObject> weakEffect(effect);
    animator->SetEventMethod("Appear", [weakNoti] {
        if (weakNoti) weakNoti->SetActive(true);
    });
    // The glow is a child of the box but has its own active flag. Left on, it would show as soon
    // as the next notice appeared, instead of waiting for showeffect.
    animator->SetEventMethod("Disappear", [weakNoti, weakEffect] {
        if (weakNoti) weakNoti->SetActive(false);
        if (weakEffect) weakEffect->SetActive(false);
    });
    animator->SetEventMethod("showeffect", Call(controller, &notificationController::showeffect));
    animator->SetEventMethod("destroynot", Call(controller, &notificationController::destroynot));
    noti->SetActive(false);

    // The component is given the SafeArea rectangle, not the whole layer, so the box's offset from
    // the top is measured from the edge of that rectangle.
    auto* fit = layer->AddComponent<ChangeSaveArea>();
    fit->SafeAreaRect = RectOf(safe);
}

// ---- Settings and rating -------------------------------------------------------------------------

GameObject* BuildRate(Transform* home) {
    // Hidden widgets handed to starControl are built here in their closed state. The panel is
    // returned so that BuildSettings can pass it to its Rate button.
    GameObject* box = nullptr;
    GameObject* panel = PanelBox("PanelRate", home, "Rate us", {900, 800}, &box);
    Transform* b = box->transform();
    auto* stars = panel->AddComponent<starControl>();
    stars->StarYL = "star_on";
    stars->StarW = "star_off";

    GameObject* frame = At("Stars", b, {0.5f, 0.5f}, {0, 40}, {820, 200});
    stars->khung = frame;
    for (int i = 0; i < 5; ++i) {
        // Star centres are 160 apart, at -320, -160, 0, 160 and 320. At 140 wide they leave gaps
        // of 20, and the outer edges at 390 fit the frame's half-width of 410. Star i reports i +
        // 1, so the ratings run from 1 to 5.
        engine::Button* star = MakeButton("Star" + std::to_string(i + 1), frame->transform(), {0.5f, 0.5f},
                                          {-320.0f + 160.0f * static_cast<float>(i), 0}, {140, 140}, "star_off",
                                          {1.0f, 0.85f, 0.2f, 1.0f}, "", [weak = engine::Weak<starControl>(stars), i] {
                                              if (weak) weak->clickStar(i + 1);
                                          });
        // Pushed in the order the stars are made, so starObj[i] is the picture of rating i + 1.
        stars->starObj.emplace_back(star->gameObject()->GetComponent<engine::Image>());
    }
    engine::Button* submit = MakeButton("Submit", b, {0.5f, 0}, {0, 120}, {360, 120}, "button_ok", kAccent, "Submit",
                                        Call(stars, &starControl::Submit), kCaption);
    stars->SubmitStar = submit->gameObject();
    submit->gameObject()->SetActive(false);

    // Made after the stars and the Submit button, so it covers them when shown. The top inset of
    // 140 leaves the title, which ends at 110, and the Close button, which ends at 100, in view.
    GameObject* thanks = Fill("ThankPop", b, 20, 20, 20, 140);
    Paint(thanks, "", kPanel);
    Line(At("Text", thanks->transform(), {0.5f, 0.5f}, {0, 60}, {800, 100}), "Thank you!", 56);
    engine::Weak<starControl> weakStars(stars);
    engine::Weak<GameObject> weakPanel(panel);
    // Shared by the OK button, the Close button and the back key. ClosePopUp runs while the panel
    // is still active, and the panel is switched off last.
    auto close = [weakStars, weakPanel] {
        menuhooks::ClickSound();
        if (weakStars) weakStars->ClosePopUp();
        if (weakPanel) weakPanel->SetActive(false);
    };
    MakeButton("OkButton", thanks->transform(), {0.5f, 0.5f}, {0, -120}, {300, 110}, "button_ok", kAccent, "OK", close, kCaption);
    stars->ThankPop = thanks;
    thanks->SetActive(false);

    GameObject* feedback = Fill("FeedBack", b, 20, 20, 20, 140);
    Paint(feedback, "", kPanel);
    stars->FeedBack = feedback;
    feedback->SetActive(false);

    engine::BackKey::Presses(panel, MakeButton("Close", b, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", close));
    panel->SetActive(false);
    return panel;
}

void BuildSettings(Transform* home) {
    // Built first because the Rate button below needs the panel to point to.
    GameObject* rate = BuildRate(home);

    GameObject* box = nullptr;
    GameObject* panel = PanelBox("PanelSetting", home, "Settings", {900, 860}, &box);
    Transform* b = box->transform();
    auto* settings = panel->AddComponent<settingController>();
    settings->sprON = "button_on";
    settings->sprOff = "button_off";

    // The three buttons stand 150 apart and are 120 high, leaving 30 between them. The button's
    // own caption is empty: the name is a fixed line, and only the value line is handed to the
    // controller to change.
    engine::Button* sound = MakeButton("Sound", b, {0.5f, 1}, {0, -250}, {560, 120}, "button_on", Color::white, "",
                                       Call(settings, &settingController::clickSound));
    settings->btnSound = sound->gameObject()->GetComponent<engine::Image>();
    Line(At("Name", sound->transform(), {0, 0.5f}, {150, 0}, {260, 100}), "Sound", 40);
    settings->txtSound = Line(At("Value", sound->transform(), {1, 0.5f}, {-110, 0}, {200, 100}), settingsrules::kSoundOn, 40);

    engine::Button* quality = MakeButton("Quality", b, {0.5f, 1}, {0, -400}, {560, 120}, "button_on", Color::white, "",
                                         Call(settings, &settingController::clickQuanlity));
    settings->BtnQuanlity = quality->gameObject()->GetComponent<engine::Image>();
    Line(At("Name", quality->transform(), {0, 0.5f}, {150, 0}, {260, 100}), "Graphics", 40);
    settings->txtquanlity = Line(At("Value", quality->transform(), {1, 0.5f}, {-110, 0}, {200, 100}), "", 40);

    engine::Weak<settingController> weakSettings(settings);
    engine::Weak<GameObject> weakRate(rate);
    // If the rating panel has been destroyed, get() yields null and clickRate receives that.
    MakeButton("Rate", b, {0.5f, 1}, {0, -550}, {560, 120}, "button_rate", kAccent, "Rate us", [weakSettings, weakRate] {
        if (weakSettings) weakSettings->clickRate(weakRate.get());
    }, kCaption);

    GameObject* link = At("PrivacyLink", b, {0.5f, 0}, {0, 100}, {520, 80});
    engine::Text* linkText = Line(link, "Privacy Policy", 38);
    linkText->raycastTarget = true;  // the text itself is what the player taps
    // Starts at the size used when the pointer is away, so the link does not jump in size before
    // the first hover.
    link->transform()->localScale = {PrivacyPolicy::kAwayScale, PrivacyPolicy::kAwayScale, PrivacyPolicy::kAwayScale};
    auto* policy = link->AddComponent<PrivacyPolicy>();
    policy->Policytxt = link->transform();
    Press(link, Call(settings, &settingController::Policy));
    auto* hover = link->AddComponent<engine::EventTrigger>();
    engine::Weak<PrivacyPolicy> weakPolicy(policy);
    // Enter and Exit are bound as a pair, so the link can go back to its resting look when the
    // pointer leaves.
    hover->onPointerEnter.AddListener([weakPolicy](engine::PointerEventData&) {
        if (weakPolicy) weakPolicy->Enter();
    });
    hover->onPointerExit.AddListener([weakPolicy](engine::PointerEventData&) {
        if (weakPolicy) weakPolicy->Exit();
    });

    engine::BackKey::Presses(panel, MakeButton("Close", b, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", Hide(panel)));
    panel->SetActive(false);

    // Made after the panel because its handler needs it, which would leave the button drawn on top
    // of the open panel; BuildHomeExtras puts that order right at the end.
    MakeButton("SettingButton", home, {1, 1}, {-110, kSideButtonsY}, kSideButtonSize, "button_settings", kAccent, "Settings",
               ShowWithClick(panel), kCaption);
}

void BuildSpeaker(Transform* home) {
    // A loudspeaker: its cabinet, the turning rim and the cone with its dust cap, which pulses with
    // the music.
    GameObject* speaker = At("Speaker", home, {1, 1}, {-110, kSideButtonsY - 230.0f}, {170, 170});
    speaker->AddComponent<scalev3>();
    Paint(Fill("Cabinet", speaker->transform()), "speaker_cabinet", Color::white, false);
    // The pieces are made from back to front. The ring is 150 across and the cone over it 118, so
    // a rim of 16 stays visible around the cone.
    GameObject* ring = At("Ring", speaker->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
    Paint(ring, "speaker_ring", {1, 1, 1, 0.6f}, false);
    GameObject* cone = At("Cone", speaker->transform(), {0.5f, 0.5f}, {0, 0}, {118, 118});
    Paint(cone, "speaker_cone", Color::white, false);
    // A child of the cone, so it grows and shrinks with it.
    Paint(At("Cap", cone->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}), "speaker_cap", Color::white, false);
    // Ring and cone are siblings, so turning the ring does not spin the cone and the cone's pulse
    // does not resize the ring.
    auto* visualiser = ring->AddComponent<AudioSourceGetSpectrumData>();
    visualiser->speaker = cone->transform();
    visualiser->x = kSpeakerTurn;
}

}  // namespace

namespace homescene {

// The panels are raised only after all three builders have run, since any button made later would
// be on top again. They are raised in the order listed, so PanelSetting ends up in front of
// PanelRate, and both in front of Achievements. A name that Find does not locate is passed over,
// so renaming a panel in its builder means renaming it here.
void BuildHomeExtras(ControllMenu& menu, Transform* home, Transform* vornell) {
    BuildSpeaker(home);
    BuildAchievements(menu, home);
    BuildSettings(home);
    // The panels cover the buttons that open them.
    for (const char* panel : {"Achievements", "PanelRate", "PanelSetting"})
        if (Transform* t = home->Find(panel)) t->SetAsLastSibling();
    // Has its own canvas under another root, so the reordering above does not affect it; its
    // sorting order decides what it covers.
    BuildNotice(vornell);
}

}  // namespace homescene
