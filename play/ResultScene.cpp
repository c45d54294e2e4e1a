// The scoring display, the revive pop-up, the gift box and the result panel, built in code.
#include "play/ResultScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SFXControl.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/InGameControl.h"
#include "play/ResultGameControl.h"
#include "play/StarControl.h"
#include "play/SuggestCard.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

// The result screen's buttons: the plain button picture with a large caption.
const ui::ButtonLook kButton{"Button", Color::white, {44, false, "Text"}};

// A small label that names the number next to it ("SCORE", "BEST").
engine::Text* Caption(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text) {
    engine::Text* t = ui::Label(ui::At(name, parent, anchor::Center, pos, size), text, 36);
    t->color = {0.72f, 0.76f, 0.92f, 1.0f};
    return t;
}

// A full-screen shade that starts hidden, so callers can fill it with children before it is ever
// seen. Whoever owns the panel has to switch it on.
GameObject* Panel(engine::Transform* parent, const std::string& name, Color shade) {
    GameObject* go = ui::At(name, parent, anchor::Center, {0, 0},
                            {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    ui::Paint(go, "Panel", shade);
    go->SetActive(false);
    return go;
}

engine::Image* Filled(GameObject* go, const std::string& sprite, engine::Image::FillMethod method) {
    engine::Image* image = ui::Picture(go, sprite);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = method;
    // Starts empty; a bar that runs down instead has to be set to full by its builder, as the
    // revive bar is.
    image->fillAmount = 0.0f;
    return image;
}

// The controller is looked up when the button is pressed, not when it is built, so the scene can
// be made before the controller exists and a press without one does nothing.
std::function<void()> Play(void (InGameControl::*method)()) {
    return [method] {
        if (InGameControl* ctrl = InGameControl::Instance) (ctrl->*method)();
    };
}

// The same late lookup for the result screen's buttons, through ResultGameControl::Instance.
std::function<void()> Result(void (ResultGameControl::*method)()) {
    return [method] {
        if (ResultGameControl* screen = ResultGameControl::Instance) (screen->*method)();
    };
}

// Every clip made here carries the same pop: the object's scale goes from 1.3 down to 1 over the
// clip's length. Event times are seconds from its start and have to lie within length; their names
// are tied to code by SetEventMethod().
engine::AnimationClip Clip(std::string name, float length, std::vector<engine::AnimationEvent> events = {}) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.events = std::move(events);
    clip.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, length, Vector3::one * 1.3f, Vector3::one, true});
    return clip;
}

// Adds a new Animation to the object on each call, so use it once per object or look for an
// existing one first, as WireEndOfRun() does for the gem counter. Without autoPlay the clips wait
// for a Play() call.
engine::Animation* Clips(GameObject* go, std::vector<engine::AnimationClip> clips, bool autoPlay = false) {
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = autoPlay;
    for (engine::AnimationClip& c : clips) anim->AddClip(std::move(c));
    return anim;
}

std::shared_ptr<const engine::AnimatorController> Controller(std::string name, std::vector<std::string> states) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = std::move(name);
    // The states are alike apart from their names, and they hold no movement of their own here.
    for (std::string& s : states) c->states.push_back({std::move(s), 0.4f, false, 1.0f, {}});
    return c;
}

// Sets just the number of particles; speed, size, lifetime and colour keep their defaults unless
// the caller changes them, as the confetti does.
engine::ParticleSystem* Burst(GameObject* go, int count) {
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->burstCount = count;
    return fx;
}

}  // namespace

// Builds the pop-up and hands back the parts that change while it is up. Nothing here counts down
// or decides between the faces; WireEndOfRun() passes the parts to the play controller for that.
RevivePopup BuildRevivePopup(engine::Transform* parent) {
    RevivePopup p;
    // A shade over the run that takes every press, and the offer on a card in the middle of it.
    p.root = Panel(parent, "RebornPn", {0, 0, 0, 0.6f});
    // Positions below are measured from the card's middle, which is 60 above the panel's: the
    // title at 410 stands 470 above the centre of the screen. Moving the card moves the whole
    // offer.
    GameObject* card = ui::At("Card", p.root->transform(), anchor::Center, {0, 60}, {860, 1040});
    ui::Paint(card, "PopupCard", Color::white);
    engine::Transform* root = card->transform();
    ui::Label(ui::At("Title", root, anchor::Center, {0, 410}, {760, 110}), "Continue?", 84)->fontStyle = engine::FontStyle::Bold;

    // The seconds left, and under them the bar that runs out with them.
    p.countdown = ui::Label(ui::At("Reborntimetxt", root, anchor::Center, {0, 220}, {300, 200}), "6", 150);
    p.countdown->fontStyle = engine::FontStyle::Bold;
    // The dim track has the same place and size as the bar and is made first, so the bar lies over
    // it and uncovers it as it shrinks.
    ui::Picture(ui::At("LineRebornBack", root, anchor::Center, {0, 80}, {620, 32}), "BarBack", {1, 1, 1, 0.25f});
    p.bar = Filled(ui::At("LineReborn", root, anchor::Center, {0, 80}, {620, 32}), "ReviveBar",
                   engine::Image::FillMethod::Horizontal);
    // Filled() leaves a bar empty, but this one shows time left and has to begin full.
    p.bar->fillAmount = 1.0f;

    // The revive button: its picture is the face the controller sets (free, or watch a video);
    // each face adds its icon and caption.
    GameObject* revive = ui::At("Revive", root, anchor::Center, {0, -110}, {680, 180});
    p.buttonImage = ui::Paint(revive, "ReviveAds", Color::white);
    revive->AddComponent<engine::Button>()->onClick.AddListener(Play(&InGameControl::CNPlaybyVideo));
    p.reviveButton = revive;
    // Both faces cover the whole button at the same spot, so just one of them may be active at a
    // time or their captions overlap.
    const auto face = [&](const char* name, const char* icon, const char* caption) {
        GameObject* f = ui::At(name, revive->transform(), anchor::Center, {0, 0}, {680, 180});
        ui::Picture(ui::At("Icon", f->transform(), anchor::Center, {-250, 0}, {96, 96}), icon);
        engine::Text* text = ui::Label(ui::At("Text", f->transform(), anchor::Center, {60, 0}, {460, 150}), caption, 50);
        text->fontStyle = engine::FontStyle::Bold;
        return f;
    };
    p.freeFace = face("freeimg", "ReviveHeart", "Revive free");
    p.adsFace = face("watchadsimg", "ReviveVideo", "Watch video");
    // The pop-up starts with the video face, in step with the "ReviveAds" picture given to the
    // button above. Switching to the free face means changing the picture and both objects
    // together.
    p.freeFace->SetActive(false);

    engine::Button* decline = ui::MakeButton("QuitCotinue", root, anchor::Center, {0, -320}, {420, 120}, kButton, "No, thanks",
                                             Play(&InGameControl::Exit));
    // MakeButton() gives the common button picture; the quieter one is put on afterwards so that
    // this choice stands back behind the revive button.
    decline->gameObject()->GetComponent<engine::Image>()->sprite = "ButtonQuiet";
    p.decline = decline->gameObject();
    // Hidden at first, so the offer opens with the revive button alone.
    p.decline->SetActive(false);
    // The back key declines, once the decline button is there to press.
    engine::BackKey::Presses(p.root, decline);

    p.errorText = ui::Label(ui::At("Errortxt", root, anchor::Center, {0, -450}, {760, 80}), "", 44);
    p.errorText->color = {1.0f, 0.55f, 0.55f, 1.0f};
    // The animation sits on the text itself, so the pop scales the message and not the card.
    p.errorAnim = Clips(p.errorText->gameObject(), {Clip("Error", 1.0f)});
    return p;
}

// Builds the gift box and every kind of gift it can hold, all but the box and its hint hidden. The
// hint, the gem amount and the reward panel share one centre, 60 below the middle, so one has to
// be hidden before another is shown.
GiftPanel BuildGiftPanel(engine::Transform* parent) {
    GiftPanel g;
    g.root = Panel(parent, "PanelGift", {0, 0, 0, 0.75f});
    engine::Transform* root = g.root->transform();

    // The box is an ordinary button without a caption, with its picture replaced below. The
    // Animator goes on the same object, so its states act on what the player taps.
    engine::Button* box = ui::MakeButton("GiftBox", root, anchor::Center, {0, 200}, {360, 360}, kButton, "",
                                         Play(&InGameControl::OpenGift));
    box->gameObject()->GetComponent<engine::Image>()->sprite = "GiftBox";
    g.box = box->gameObject()->AddComponent<engine::Animator>();
    g.box->SetController(Controller("GiftBox", {"Idle", "Appear", "Open"}));
    // A child of the box, so the burst moves and scales with it.
    g.fire = Burst(ui::At("Fire", box->transform(), anchor::Center, {0, 0}, {10, 10}), 40);
    g.guide = ui::Label(ui::At("GuideGift", root, anchor::Center, {0, -60}, {900, 80}), "Tap the box to open it",
                        48)->gameObject();

    g.getGem = ui::At("GetGem", root, anchor::Center, {0, -60}, {600, 120});
    ui::Picture(ui::At("Gem", g.getGem->transform(), anchor::Center, {-120, 0}, {90, 90}), "Gem");
    g.value = ui::Label(ui::At("ValueGift", g.getGem->transform(), anchor::Center, {60, 0}, {300, 120}), "0", 80);
    g.getGem->SetActive(false);

    // Holds four alternatives laid over each other: song, ball, theme and trail.
    g.rewardPanel = ui::At("rewardgiftpanel", root, anchor::Center, {0, -60}, {900, 300});
    g.songGift = ui::At("songGift", g.rewardPanel->transform(), anchor::Center, {0, 0}, {900, 300});
    ui::Label(ui::At("Title", g.songGift->transform(), anchor::Center, {0, 90}, {900, 80}), "New song unlocked!", 52);
    g.songName = ui::Label(ui::At("nameSongGift", g.songGift->transform(), anchor::Center, {0, -20}, {900, 90}), "", 56);
    g.ballGift = ui::At("ballwglow", g.rewardPanel->transform(), anchor::Center, {0, 0}, {900, 300});
    ui::Label(ui::At("Title", g.ballGift->transform(), anchor::Center, {0, 110}, {900, 80}), "New ball unlocked!", 52);
    g.ballIcon = ui::Picture(ui::At("BallIcon", g.ballGift->transform(), anchor::Center, {0, -40}, {180, 180}), "");
    g.themeIcon = ui::Picture(ui::At("Themeicon", g.rewardPanel->transform(), anchor::Center, {0, -40}, {180, 180}), "");
    g.trailIcon = ui::Picture(ui::At("Trailicon", g.rewardPanel->transform(), anchor::Center, {0, -40}, {180, 180}), "");
    // Each alternative is hidden as well as the panel around them. Showing a gift therefore takes
    // two steps, the panel and the one gift inside it, and the unused ones do not appear along
    // with it.
    g.songGift->SetActive(false);
    g.ballGift->SetActive(false);
    g.themeIcon->gameObject()->SetActive(false);
    g.trailIcon->gameObject()->SetActive(false);
    g.rewardPanel->SetActive(false);

    g.x2 = ui::MakeButton("X2Gift", root, anchor::Center, {0, -300}, {520, 140}, kButton, "x2 (watch ad)",
                          Play(&InGameControl::ClaimX2))->gameObject();
    engine::Button* close = ui::MakeButton("Close", root, anchor::Center, {0, -480}, {360, 120}, kButton, "Close",
                                           Play(&InGameControl::ExitGift));
    g.close = close->gameObject();
    // The back key acts as a press of Close, so it goes through ExitGift() like the button. Close
    // itself starts hidden.
    engine::BackKey::Presses(g.root, close);
    g.x2->SetActive(false);
    g.close->SetActive(false);
    g.message = ui::Label(ui::At("Messatxt", root, anchor::Center, {0, -620}, {900, 80}), "", 44);
    // A message animation of its own, like the one on the revive pop-up, so a notice here does not
    // depend on the other panel being up.
    g.messageAnim = Clips(g.message->gameObject(), {Clip("Messa", 1.0f)});
    return g;
}

// Makes the result screen and ties its clips to its methods. Showing the panel plays "ResultOpen",
// whose event calls CountScore(); the star clips follow, then "BestScore" or "NormalScore", whose
// events call Bestscore() and showrank(). Event names are plain strings, so a name changed in a
// clip must be changed in its SetEventMethod() call too, or the chain stops there. The scene keeps
// the objects; the fields filled here are weak.
ResultGameControl* BuildResultPanel(engine::Transform* parent) {
    // Opaque: the run's own display behind it must not show through as ghost texts.
    GameObject* panel = Panel(parent, "ResultGame", {0.05f, 0.06f, 0.16f, 1.0f});
    engine::Transform* root = panel->transform();
    // Added while the panel is still hidden. The screen sets itself up when the panel is shown, by
    // which time the fields below are wired.
    ResultGameControl* r = panel->AddComponent<ResultGameControl>();

    // Top to bottom: the song, the score with the rank beside it, the best score, the stars, the
    // gems won with their doubling, the ways on, and the suggestion card at the foot. All of it
    // stays under kNoticeBottomFromTop, so the home screen's achievement notice, which comes over
    // the result, covers none of it; only the toast line and the loading line stand above.
    r->SongNametxt = ui::Label(ui::At("SongNametxt", root, anchor::Center, {0, 505}, {1000, 80}), "", 60);
    r->SongNametxt->fontStyle = engine::FontStyle::Bold;
    r->SongNametxt->ShrinkThenElide(36);  // an own song keeps its file's name, however long
    Caption(root, "ScoreCaption", {0, 422}, {600, 56}, "SCORE");
    r->Scoretxt = ui::Label(ui::At("Scoretxt", root, anchor::Center, {0, 320}, {620, 150}), "0", 130);
    r->Scoretxt->fontStyle = engine::FontStyle::Bold;
    Caption(root, "RankCaption", {400, 422}, {180, 56}, "RANK");
    // The run's rank letter (the play controller's rankimg, wired from here) stands beside the
    // score, so it is seen with the result and hidden with it.
    ui::Picture(ui::At("rankimg", root, anchor::Center, {400, 320}, {150, 150}), "RankF", {1, 1, 1, 0});
    // SetUp() tints this plate by mode, gold for a normal run and light blue for an endless one;
    // the dark text on it suits both.
    GameObject* plate = ui::At("hiscoreimg", root, anchor::Center, {0, 190}, {640, 84});
    r->hiscoreimg = ui::Picture(plate, "Plate");
    // The plate's children are placed from its own middle. The caption spans -300 to 0 and the
    // number -40 to 300, both inside the plate's half width of 320, and their alignments push the
    // texts to opposite ends.
    engine::Text* bestCaption = ui::Label(ui::At("BestCaption", plate->transform(), anchor::Center, {-150, 0}, {300, 84}),
                                          "BEST", 40);
    bestCaption->alignment = engine::TextAnchor::MiddleLeft;
    bestCaption->color = {0.1f, 0.1f, 0.2f, 1.0f};
    r->HightScoretxt = ui::Label(ui::At("HightScoretxt", plate->transform(), anchor::Center, {130, 0}, {340, 84}), "0", 48);
    r->HightScoretxt->alignment = engine::TextAnchor::MiddleRight;
    r->HightScoretxt->color = {0.1f, 0.1f, 0.2f, 1.0f};

    // The star strip: three stars lit one by one by the clips' events.
    GameObject* strip = ui::At("Stars", root, anchor::Center, {0, 40}, {600, 180});
    // Sits on the same object as the star clips, whose events are bound to its methods below.
    StarControl* stars = strip->AddComponent<StarControl>();
    GameObject* starObjects[3];
    for (int i = 0; i < 3; ++i) {
        // Gives x = -200, 0 and 200 for the three stars. The dim slot stays visible underneath,
        // and the lit star at the same spot is switched on during the reveal.
        const Vector2 at{-200.0f + 200.0f * float(i), 0};
        ui::Picture(ui::At("Slot" + std::to_string(i + 1), strip->transform(), anchor::Center, at, {160, 160}), "StarOff",
                    {1, 1, 1, 0.35f});
        starObjects[i] = ui::Picture(ui::At("Star" + std::to_string(i + 1), strip->transform(), anchor::Center, at, {160, 160}),
                                     "StarOn")->gameObject();
        starObjects[i]->SetActive(false);
    }
    // The result screen holds the lit stars so that SetUp() can put them out again for the next
    // run.
    r->Star1 = starObjects[0];
    r->Star2 = starObjects[1];
    r->Star3 = starObjects[2];
    stars->My_Star = ui::Picture(ui::At("My_Star", strip->transform(), anchor::Center, {0, 0}, {1, 1}), "StarOff");
    // The numbers do not run from left to right: EatStar2 stands over the left star, EatStar over
    // the middle one and EatStar3 over the right one. This fits the reveal, which begins with
    // "StarResult 2".
    stars->EatStar = Burst(ui::At("EatStar", strip->transform(), anchor::Center, {0, 0}, {1, 1}), 16);
    stars->EatStar2 = Burst(ui::At("EatStar2", strip->transform(), anchor::Center, {-200, 0}, {1, 1}), 16);
    stars->EatStar3 = Burst(ui::At("EatStar3", strip->transform(), anchor::Center, {200, 0}, {1, 1}), 16);
    stars->Starshow = strip->AddComponent<engine::AudioSource>();
    stars->Starshow->clip = sfx::Synthesize("StarShow", {{1047, 1568, 0.25f, 0}, {2093, 2093, 0.2f, 0.05f}}, 0.3f);
    constexpr float kStarClip = 0.35f;
    // In each clip the star event comes at 0.1 s and the effect event at 0.34 s, just inside the
    // 0.35 s length. Deriving the second time from kStarClip keeps it before the end if the length
    // is changed.
    engine::Animation* starAnim = Clips(strip, {Clip("StarResult 2", kStarClip, {{0.1f, "ShowStar"}, {kStarClip - 0.01f, "ShowEff2"}}),
                                                Clip("StarResult 1", kStarClip, {{0.1f, "ShowStar"}, {kStarClip - 0.01f, "ShowEff1"}}),
                                                Clip("StarResult 3", kStarClip, {{0.1f, "ShowStar"}, {kStarClip - 0.01f, "ShowEff3"}})});
    // The handlers stored in the animation hold the StarControl weakly and check it at each event.
    engine::Weak<StarControl> weakStars = stars;
    // Saves repeating the handler for each event. The name has to match the one in the clips above
    // letter for letter, since the compiler cannot check it.
    const auto bind = [&](const char* name, void (StarControl::*method)()) {
        starAnim->SetEventMethod(name, [weakStars, method] {
            if (weakStars) (weakStars.get()->*method)();
        });
    };
    bind("ShowStar", &StarControl::ShowStar);
    bind("ShowEff1", &StarControl::ShowEff1);
    bind("ShowEff2", &StarControl::ShowEff2);
    bind("ShowEff3", &StarControl::ShowEff3);
    // Both sides get the same animation: the result screen starts the first star clip on it, and
    // StarControl has it at hand for the rest.
    stars->StarAnim = starAnim;
    r->Starsobj = starAnim;

    // "GEMS WON  <gem> 20", the doubled badge after it and the suggestion's plus badge before.
    GameObject* gems = ui::At("Gems", root, anchor::Center, {0, -110}, {800, 110});
    // The row is laid out from its own middle so that nothing overlaps: the plus badge ends at
    // -340, the caption runs from -320 to -20, the gem from 0 to 80, the number from 90 to 250 and
    // the doubled badge from 265 to 375.
    engine::Text* gemsCaption = Caption(gems->transform(), "GemsCaption", {-170, 0}, {300, 60}, "GEMS WON");
    gemsCaption->alignment = engine::TextAnchor::MiddleRight;
    ui::Picture(ui::At("Gem", gems->transform(), anchor::Center, {40, 0}, {80, 80}), "Gem");
    r->GemPlustxt = ui::Label(ui::At("GemPlustxt", gems->transform(), anchor::Center, {170, 0}, {160, 110}), "0", 70);
    r->GemPlustxt->alignment = engine::TextAnchor::MiddleLeft;
    r->Gemx2 = ui::Label(ui::At("Gemx2", gems->transform(), anchor::Center, {320, 0}, {110, 80}), "x2", 50)->gameObject();
    // Shown for a second by X5GemRoutine() once the doubling has been paid.
    r->Gemx2->SetActive(false);
    r->PlusGem = ui::Label(ui::At("PlusGem", gems->transform(), anchor::Center, {-370, 0}, {60, 80}), "+", 60)->gameObject();
    // Shown for 1.5 s by ShowGiftGem(), which the suggestion card can start through its hook.
    r->PlusGem->SetActive(false);

    // The object keeps the name X5Gem, but the reward behind it doubles the gems, as the caption
    // says.
    engine::Button* x5 = ui::MakeButton("X5Gem", root, anchor::Center, {0, -240}, {600, 130}, kButton, "x2 gems: watch video",
                                        Result(&ResultGameControl::Rewardx5Gem));
    x5->gameObject()->GetComponent<engine::Image>()->sprite = "ButtonVideo";
    r->X5Gem = x5;
    // The glow is 40 larger than the button each way, so it stands out 20 on every side. It is an
    // object of its own, so SetUp() can hide it when there are no gems to double while the button
    // stays in place, disabled.
    r->Glowx5gem = ui::Picture(ui::At("Glowx5gem", x5->transform(), anchor::Center, {0, 0}, {640, 170}), "Glow",
                               {1, 1, 1, 0.35f})->gameObject();

    engine::Button* replay = ui::MakeButton("Replay", root, anchor::Center, {-340, -390}, {300, 140}, kButton, "Replay",
                                            Result(&ResultGameControl::RestartGame));
    // The button's own picture is kept, because SetUp() swaps it between the two replay faces
    // according to the stars.
    r->replaybtn = replay->gameObject()->GetComponent<engine::Image>();
    r->replaybtn->sprite = r->replaysprt[0];
    ui::MakeButton("ReplayEndless", root, anchor::Center, {0, -390}, {300, 140}, kButton, "Endless",
                   Result(&ResultGameControl::RestartwEnless));
    ui::MakeButton("Home", root, anchor::Center, {340, -390}, {300, 140}, kButton, "Home", Result(&ResultGameControl::Home));

    // The suggested song, with its hooks into this screen.
    SuggestCard::Hooks hooks;
    // The card calls back into the screen through these hooks and does not need to know its type.
    // They hold the screen weakly, so a card that calls late does nothing.
    hooks.SetMessage = [weakResult = engine::Weak<ResultGameControl>(r)](const std::string& text) {
        if (weakResult) weakResult->SetMessage(text);
    };
    hooks.ShowGiftGem = [weakResult = engine::Weak<ResultGameControl>(r)] {
        // ShowGiftGem() is a coroutine: a plain call would not run it as one, so it is started on
        // the result screen, which then carries its wait.
        if (weakResult) weakResult->StartCoroutine(weakResult->ShowGiftGem());
    };
    hooks.PlaySong = [weakResult = engine::Weak<ResultGameControl>(r)](int id) {
        if (weakResult) weakResult->PlaySong(id);
    };
    hooks.faderankimg = [] {
        if (InGameControl* ctrl = InGameControl::Instance) ctrl->faderankimg();
    };
    // The card is optional. When no builder is set, ShowSuggestion and SuggestObj stay empty and
    // SetUp() passes over both. The hooks are moved into the builder and cannot be used again
    // after it.
    if (SuggestCard::build) {
        SuggestCard card = SuggestCard::build(root, std::move(hooks));
        r->ShowSuggestion = std::move(card.show);
        r->SuggestObj = card.object;
    }

    // Shares its place with the message line below, so the loading line has to go before a message
    // appears; DebugError() hides it first for that reason.
    r->LoadSong = ui::Label(ui::At("LoadSong", root, anchor::Center, {0, 900}, {600, 70}), "Loading...", 44)->gameObject();
    r->LoadSong->SetActive(false);
    r->Messagetxt = ui::Label(ui::At("Messagetxt", root, anchor::Center, {0, 900}, {900, 70}), "", 44);
    // The clip is on the message text, and SetMessage() restarts it for each new message.
    r->Comingsoon = Clips(r->Messagetxt->gameObject(), {Clip("Comingsoon", 1.2f)});

    GameObject* confetti = ui::At("Confetti", root, anchor::Center, {0, 360}, {10, 10});
    r->Confetti = Burst(confetti, 80);
    // Drawn on the canvas: a world unit of travel is 100 canvas units (engine/backend/sdl/UiPainter.h).
    r->Confetti->startSpeed = 9.0f;
    r->Confetti->startSize = 0.22f;
    // At 9 world units a second, which is 900 canvas units, a piece covers up to 1440 canvas units
    // in its 1.6 s if nothing slows it.
    r->Confetti->startLifetime = 1.6f;
    r->Confetti->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    // CheckBestScore() switches the object on for a new best and off otherwise, so the burst
    // started in Bestscore() belongs to record runs.
    confetti->SetActive(false);
    r->Scoreaudio = panel->AddComponent<engine::AudioSource>();
    // A very short tick, since CountRoutine() plays it again at each step of the count-up.
    r->Scoreaudio->clip = sfx::Synthesize("ScoreTick", {{2200, 2000, 0.025f, 0}}, 0.2f);
    r->BestsCoreAud = panel->AddComponent<engine::AudioSource>();
    r->BestsCoreAud1 = panel->AddComponent<engine::AudioSource>();
    r->BestsCoreAud1->clip = sfx::Synthesize(
        "NewBest", {{784, 784, 0.15f, 0}, {988, 988, 0.15f, 0.12f}, {1175, 1175, 0.15f, 0.24f}, {1568, 1568, 0.6f, 0.36f}}, 0.3f);

    // A child of the result panel, so it disappears together with it. It is made after the other
    // widgets and lies over them, and Bestscore() opens it.
    GameObject* rate = Panel(root, "PanelRate", {0, 0, 0, 0.6f});
    ui::Label(ui::At("Text", rate->transform(), anchor::Center, {0, 100}, {900, 200}), "Enjoying the game? Rate us!", 56);
    // The back key counts as "Later" and goes through ExitRate(), so leaving the prompt this way
    // also stores that the player has been asked.
    engine::BackKey::Presses(rate,
                             ui::MakeButton("Close", rate->transform(), anchor::Center, {0, -150}, {360, 120}, kButton, "Later",
                                            Result(&ResultGameControl::ExitRate)));
    r->PanelRate = rate;

    // The best-score clips carry the rank step; the opening clip starts the count-up. "showrank"
    // comes last in both: it plays "rankcheck" on the same animation, which ends the clip, so an
    // event after it would never fire.
    engine::Animation* resultAnim =
        Clips(ui::At("ResultAnim", root, anchor::Center, {0, 320}, {1, 1}),
              {Clip("BestScore", 0.6f, {{0.35f, "Bestscore"}, {0.55f, "showrank"}}),
               Clip("NormalScore", 0.4f, {{0.2f, "Bestscore"}, {0.35f, "showrank"}}), Clip("rankcheck", 0.3f)});
    engine::Weak<ResultGameControl> weak = r;
    resultAnim->SetEventMethod("showrank", [weak] {
        if (weak) weak->showrank();
    });
    // CheckBestScore() calls the same method itself when the clip cannot play; the flag inside it
    // keeps the two paths from adding up.
    resultAnim->SetEventMethod("Bestscore", [weak] {
        if (weak) weak->Bestscore();
    });
    r->ResultAnim = resultAnim;
    // The one clip here that plays by itself: it is on the panel, so showing the panel starts it
    // and the whole screen settles from 1.3 to its normal size. The count-up begins at 0.35 s, as
    // that movement ends.
    engine::Animation* opening = Clips(panel, {Clip("ResultOpen", 0.4f, {{0.35f, "CountScore"}})}, true);
    opening->SetEventMethod("CountScore", [weak] {
        if (weak) weak->CountScore();
    });
    return r;
}

// Builds everything under the play display and returns the parts without connecting them;
// WireEndOfRun() does that. The three full-screen panels are made last so that they lie over the
// grades, bars and marks.
EndOfRunDisplay BuildEndOfRunDisplay(engine::Transform* hud) {
    EndOfRunDisplay d;

    // Grades and the streak, under the score.
    d.perfectLabel = ui::Picture(ui::At("Perfect", hud, anchor::Center, {0, 430}, {420, 110}), "Perfect", {1, 1, 1, 0});
    // Both grades stand on the same spot with an alpha of 0: the objects are active but not
    // visible, and the colour has to be raised to show one.
    d.greatLabel = ui::Picture(ui::At("Great", hud, anchor::Center, {0, 430}, {420, 110}), "Great", {1, 1, 1, 0});
    d.perfectPop = Clips(d.perfectLabel->gameObject(), {Clip("Perfect", 0.25f)});
    d.greatPop = Clips(d.greatLabel->gameObject(), {Clip("Great", 0.25f)});
    // The bursts are children of their labels, so each grade's sparks follow its label.
    d.perfectFx = Burst(ui::At("pefectfx", d.perfectLabel->transform(), anchor::Center, {0, 0}, {1, 1}), 12);
    d.greatFx = Burst(ui::At("greatfx", d.greatLabel->transform(), anchor::Center, {0, 0}, {1, 1}), 8);
    d.streak = ui::Label(ui::At("combotext", hud, anchor::Center, {0, 340}, {400, 70}), "", 52);
    d.comboReward = ui::Label(ui::At("Finishtext", hud, anchor::Center, {340, 470}, {240, 60}), "", 44);
    d.comboRewardAnim = d.comboReward->gameObject()->AddComponent<engine::Animator>();
    d.comboRewardAnim->SetController(Controller("ComboReward", {"Idle", "gemper"}));

    // The fever bar: fill and glow carry the same fill; the fire runs down it during fever. A dim
    // track under them shows how far the bar is from full.
    ui::Picture(ui::At("FeverTrack", hud, anchor::Center, {0, -820}, {800, 30}), "BarBack", {1.0f, 1.0f, 1.0f, 0.18f});
    GameObject* bar = ui::At("FeverFill", hud, anchor::Center, {0, -820}, {800, 30});
    d.feverFill = Filled(bar, "FeverFill", engine::Image::FillMethod::Horizontal);
    // Larger than the fill by 20 across and 14 in height, which leaves a rim of 10 at the ends and
    // 7 above and below. It has its own fill amount, so both have to be changed together or the
    // glow no longer matches the bar.
    d.feverGlow = Filled(ui::At("FeverGlow", hud, anchor::Center, {0, -820}, {820, 44}), "FeverGlow",
                         engine::Image::FillMethod::Horizontal);
    d.fire = ui::Picture(ui::At("fireobj", hud, anchor::Center, {0, -820}, {60, 60}), "Fire")->gameObject();
    d.fire->SetActive(false);
    // An empty marker: just its position is of use, and there is nothing on it to draw.
    d.feverEnd = ui::At("posfn", hud, anchor::Center, {0, -400}, {1, 1})->transform();
    d.mask = ui::Picture(ui::At("mask", hud, anchor::Center, {0, 0},
                                {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight}),
                         "FeverMask", {1.0f, 0.4f, 0.1f, 0.15f})
                 ->gameObject();
    // The fever tint covers the whole screen, so it stays off until it is wanted.
    d.mask->SetActive(false);

    d.wallHitMark = ui::Picture(ui::At("TimeRb_im", hud, anchor::Center, {0, 0}, {300, 300}), "WallHit")->gameObject();
    d.wallHitMark->SetActive(false);
    // The gift mark just past the progress bar's end (its third star stands on the end itself).
    d.giftMark = ui::Picture(ui::At("WaytoGift", hud, anchor::Center, {370, 770}, {60, 60}), "GiftMark")->gameObject();
    d.giftMark->SetActive(false);
    // The line runs from -320 to 320. The mark at 370 is 60 wide and begins at 340, which leaves a
    // gap of 20 after the line's end.
    d.giftLine = ui::Picture(ui::At("LineGift", hud, anchor::Center, {0, 770}, {640, 8}), "GiftLine")->gameObject();
    d.giftLine->SetActive(false);

    // Each of the three comes back hidden, so building the display changes nothing on screen
    // beyond the play display itself.
    d.revive = BuildRevivePopup(hud);
    d.gift = BuildGiftPanel(hud);
    d.result = BuildResultPanel(hud);
    // The rank picture is found by the name BuildResultPanel() gives it, so the two strings have
    // to stay the same. If it is not found, the rank is left unset and the rest still works.
    if (engine::Transform* rank = d.result->transform()->Find("rankimg")) d.rank = rank->gameObject()->GetComponent<engine::Image>();
    return d;
}

// Copies the built parts into the play controller's fields and adds the few animations and effects
// that belong to objects made elsewhere. Call it after the display is built and after the
// controller's GemTotal and EndDoor are set, because parts hanging on an empty one are skipped.
void WireEndOfRun(InGameControl* c, const EndOfRunDisplay& d) {
    if (!c) return;
    c->pefectobj = d.perfectLabel;
    c->greatobj = d.greatLabel;
    c->animperf = d.perfectPop;
    c->animgreat = d.greatPop;
    c->pefectfx = d.perfectFx;
    c->greatfx = d.greatFx;
    c->combotext = d.streak;
    c->Finishtext = d.comboReward;
    c->animgem = d.comboRewardAnim;
    // The picture stands on the result panel but is driven by the controller; the result screen
    // reaches it through this field, as showrank() does.
    c->rankimg = d.rank;
    c->feverfill = d.feverFill;
    c->feverfillfx = d.feverGlow;
    c->fireobj = d.fire;
    c->posfn = d.feverEnd;
    c->mask = d.mask;
    c->TimeRb_im = d.wallHitMark;
    c->WaytoGift = d.giftMark;
    c->LineGift = d.giftLine;

    // The pop-up's parts go to the controller, which is also where its buttons lead through
    // Play().
    c->RebornPn = d.revive.root;
    c->QuitCotinue = d.revive.decline;
    c->buttonrevive = d.revive.buttonImage;
    c->freeface = d.revive.freeFace;
    c->adsface = d.revive.adsFace;
    c->Reborntimetxt = d.revive.countdown;
    c->LineReborn = d.revive.bar;
    c->Errortxt = d.revive.errorText;
    c->Error = d.revive.errorAnim;

    // The gift panel follows the same split: the parts are passed over here and the presses come
    // back through Play().
    c->PanelGift = d.gift.root;
    c->GiftAnim = d.gift.box;
    c->GuideGift = d.gift.guide;
    c->GetGem = d.gift.getGem;
    c->X2Gift = d.gift.x2;
    c->Close = d.gift.close;
    c->Fire = d.gift.fire;
    c->ValueGift = d.gift.value;
    c->Messatxt = d.gift.message;
    c->Messa = d.gift.messageAnim;
    c->rewardgiftpanel = d.gift.rewardPanel;
    c->songGift = d.gift.songGift;
    c->ballwglow = d.gift.ballGift;
    c->BallIcon = d.gift.ballIcon;
    c->Themeicon = d.gift.themeIcon;
    c->Trailicon = d.gift.trailIcon;
    c->nameSongGift = d.gift.songName;

    // Switching this object on is what makes the result screen set itself up for the ended run.
    if (d.result) c->ResultGame = d.result->gameObject();

    // The gem counter pulses when gems land.
    if (engine::Text* gems = c->GemTotal) {
        // An animation already on the counter is kept, so wiring a second time does not put
        // another one on the same object.
        engine::Animation* pulse = gems->gameObject()->GetComponent<engine::Animation>();
        if (!pulse) pulse = Clips(gems->gameObject(), {Clip("EatGem", 0.2f)});
        c->AnimEatGem = pulse;
    }
    // The end wall: its look breaks on a win.
    if (engine::Transform* end = c->EndDoor) {
        if (engine::Transform* wall = end->Find("WallEnd")) {
            GameObject* go = wall->gameObject();
            c->GateWin = go->GetComponent<engine::Renderer>();
            // The burst is added just when the wall has no particle system yet, so one supplied
            // with the wall keeps its own settings.
            if (!go->GetComponent<engine::ParticleSystem>()) Burst(go, 60);
            c->WallWinEf = go->GetComponent<engine::ParticleSystem>();
            if (engine::Transform* glow = wall->Find("WallGardient")) c->WallGardient = glow->gameObject();
            // Made here only if the controller has none, so a glow animation set up beforehand is
            // left in place.
            if (!c->GlowGate) c->GlowGate = Clips(go, {Clip("GlowGate", 0.5f)});
        }
    }
}
