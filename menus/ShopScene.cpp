/*
 * Builds the object trees of the song mode panel, the ball and trail shop, the theme shop and the
 * suggested-song card, and stores their parts in the fields of the components that run them.
 * BuildShopScreens attaches the first three to an existing home scene, found by object paths, and
 * then sets the hooks through which the menu reaches them. Card templates are handed over as
 * function pointers, so the lists are filled elsewhere. Handlers written here hold weak
 * references, so they do nothing once their target is gone. The suggested-song card takes a
 * separate way in, through the factory that RegisterSuggestCard installs.
 */
#include "menus/ShopScene.h"

#include <functional>
#include <string>

#include "data/DefinitionAssets.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/BallItem.h"
#include "menus/ControllMenu.h"
#include "menus/ControllPanelShop.h"
#include "menus/InitStyleArt.h"
#include "menus/MenuPalette.h"
#include "menus/OutGems.h"
#include "menus/SelectMode.h"
#include "menus/ShopBallControll.h"
#include "menus/ShopRules.h"
#include "menus/ShopthemeCtrl.h"
#include "menus/TailItem.h"
#include "menus/ThemeItem.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace shopscene {
namespace {

using menupalette::kAccent;
using menupalette::kDim;
using menupalette::kPanel;

// Fills the cards and also the inside of the browse glow. The two must match, or a browsed card
// would change colour within its rim.
constexpr Color kCard{0.20f, 0.19f, 0.36f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr Color kGreen{0.35f, 0.85f, 0.45f, 1.0f};
// Partly transparent, so a locked item's picture still shows through the cover.
constexpr Color kLocked{0.05f, 0.05f, 0.1f, 0.65f};
constexpr Color kInk{0.1f, 0.05f, 0.1f, 1.0f};
// Both the grid cells in CardScroll and the root of the ball and trail cards use this size, so the
// template and its cell change together.
constexpr float kCardSize = 160.0f;

// Main-button pictures, by state.
constexpr const char* kSelectSprite = "button_select";
constexpr const char* kSelectedSprite = "button_selected";
constexpr const char* kGemSprite = "button_buy";
constexpr const char* kAdsSprite = "button_watch_video";

using engine::TextAnchor;
using engine::ui::At;
using engine::ui::Call;
using engine::ui::Fill;
using engine::ui::Label;
using engine::ui::Paint;
using engine::ui::Press;
using engine::ui::RectOf;

// The shop's button captions wrap onto a second line where they are long.
const engine::ui::CaptionLook kCaption{38};

// The shop's buttons: a picture, a tint and an optional caption; the object, for the labels and
// locks that sit on it.
GameObject* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       const std::string& sprite, Color color, const std::string& caption, std::function<void()> onClick) {
    return engine::ui::MakeButton(name, parent, anchor, pos, size, sprite, color, caption, std::move(onClick), kCaption)
        ->gameObject();
}

// A scroll view of `size` at `pos` with a masked viewport and a content grid of cards.
struct ScrollParts {
    GameObject* root;
    engine::ScrollRect* scroll;
    RectTransform* content;
};
// Nests root, viewport and content, and returns the parts that callers wire up. `columns` counts
// for a vertical list; a horizontal one is a single row and ignores it.
ScrollParts CardScroll(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       bool horizontal, int columns) {
    GameObject* root = At(name, parent, anchor, pos, size);
    Paint(root, "", {0, 0, 0, 0.25f});
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    GameObject* viewport = Fill("Viewport", root->transform(), 10, 10, 10, 10);
    Paint(viewport, "", {1, 1, 1, 0.02f});
    // The image just painted on the viewport gives the mask its shape; with showMaskGraphic off it
    // is not drawn itself.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    RectTransform* rt = RectOf(content);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCardSize, kCardSize};
    grid->spacing = {14, 14};
    grid->padding = {8, 8, 8, 8};
    // Sizes the content along the scroll axis from the cards in it, while the anchors stretch it
    // on the other axis. Ten cards in a row need 10 * 160 + 9 * 14 + 16 = 1742 units; twelve cards
    // in five columns make three rows, 3 * 160 + 2 * 14 + 16 = 524 high.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    if (horizontal) {
        // Pinned to the left edge with the pivot there too, so the row grows to the right as cards
        // are added and its start stays put.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {0, 0};
        grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // Pinned to the top edge with the pivot there too, so the list grows downwards and the
        // first row stays in place.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->childAlignment = engine::TextAnchor::UpperCenter;
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    scroll->content = rt;
    scroll->viewport = RectOf(viewport);
    // The two directions exclude each other: a list scrolls along the axis its fitter grows and is
    // fixed on the other.
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    return {root, scroll, rt};
}

// A padlock drawn from two shapes: the shackle (a ring) half hidden behind the body.
void Padlock(Transform* parent, Vector2 pos, float size) {
    GameObject* icon = At("Icon", parent, {0.5f, 0.5f}, pos, {size, size});
    Paint(At("Shackle", icon->transform(), {0.5f, 0.5f}, {0, size * 0.2f}, {size * 0.62f, size * 0.62f}), "ring_shackle",
          Color::white, false);
    // Added after the shackle so that it draws over the ring's lower part. At size 64 the body is
    // about 51 by 38, centred about 11 below the middle, and the ring is about 40 across, centred
    // about 13 above it.
    Paint(At("Body", icon->transform(), {0.5f, 0.5f}, {0, -size * 0.17f}, {size * 0.8f, size * 0.6f}), "lock_body",
          Color::white, false);
}

// A gem icon and a price, one object (shown and hidden together) on a button.
engine::Text* PriceTag(Transform* button) {
    // The text sits on the tag object itself and the gem icon is its child, so switching the
    // returned text's gameObject hides or shows both. Hiding the text component alone would leave
    // the icon behind.
    GameObject* tag = At("Price", button, {0.5f, 0.5f}, {0, 0}, {300, 90});
    engine::Text* text = Label(tag, "0", 46, TextAnchor::MiddleCenter, kInk);
    Paint(At("Icon", tag->transform(), {0, 0.5f}, {-10, 0}, {60, 60}), "gem", Color::white, false);
    return text;
}

// The browse mark: a gold rim round the card, under its picture (the card's own colour fills the
// rim's inside again, so a locked card's cover dims nothing but the card).
GameObject* SelectGlow(Transform* t) {
    // Negative insets push the rim 16 units beyond the card on each side, and the inner fill's
    // positive 16 brings it back to the card's own size. On a 160 card that is 192 outside and 160
    // inside.
    GameObject* select = Fill("Select", t, -16, -16, -16, -16);
    Paint(select, "glow_select", kGold, false);
    Paint(Fill("Inside", select->transform(), 16, 16, 16, 16), "card_item", kCard, false);
    // Siblings draw in order, and the glow is created after the card's picture. Without this move
    // its inner fill would cover the picture.
    select->transform()->SetAsFirstSibling();
    select->SetActive(false);
    return select;
}

// Darkens the whole card and carries the padlock as a child, so one switch hides both. Unlike the
// glow and the check it is left active, so a new card looks locked until its cover is switched
// off.
GameObject* LockCover(Transform* t) {
    GameObject* lock = Fill("Lock", t);
    Paint(lock, "lock_cover", kLocked, false);
    Padlock(lock->transform(), {0, 8}, 64);
    return lock;
}

// The marks every card has: browse glow, current check, lock.
void CardMarks(BallItem& card, Transform* t) {
    // Creation order sets the layers: the glow moves itself to the back, the check lies above the
    // picture, and the lock cover comes last and lies over both.
    GameObject* select = SelectGlow(t);
    GameObject* selected = At("Selected", t, {1, 1}, {-26, -26}, {44, 44});
    Paint(selected, "check_current", kGreen, false);
    selected->SetActive(false);
    card._Select = select;
    card._Selected = selected;
    card._Lock = LockCover(t);
}

// `Card` must be BallItem or derive from it, since CardMarks takes a BallItem reference. The
// rarity branch is an ordinary `if`, so it is compiled for both card types and both need the
// rarity members, even though trail cards do not run it.
template <class Card>
GameObject* ItemCard(Transform* parent, const char* name, bool withRarity) {
    GameObject* root = GameObject::CreateUI(name, parent);
    RectOf(root)->sizeDelta = {kCardSize, kCardSize};
    Paint(root, "card_item", kCard);
    auto* card = root->AddComponent<Card>();
    Transform* t = root->transform();
    card->_ProfileIm = Paint(At("Profile", t, {0.5f, 0.5f}, {0, 12}, {104, 104}), "ball", Color::white, false);
    if (withRarity) {
        GameObject* rarity = At("Rarity", t, {0.5f, 0}, {0, 20}, {kCardSize - 16, 34});
        card->rarityimg = Paint(rarity, "pill_rarity", Color::white, false);
        card->raritytxt = Label(Fill("Text", rarity->transform()), "", 22);
        card->raritytxt->color = {0.05f, 0.05f, 0.1f, 1.0f};
    }
    // Must follow the picture and the rarity pill, so that the lock cover is drawn over them.
    CardMarks(*card, t);
    // The type is spelled out because the handler is a BallItem member while `card` may point to a
    // derived type; deduction would see two different types.
    Press(root, Call<BallItem>(card, &BallItem::SelectItem));
    return root;
}

// An empty or expired reference is skipped, so callers need not check whether the object was
// built.
void Shown(const engine::Weak<GameObject>& go, bool shown) {
    if (GameObject* o = go.get()) o->SetActive(shown);
}

}  // namespace

// ---- Card templates ----------------------------------------------------------------------------

GameObject* BallCard(Transform* parent) { return ItemCard<BallItem>(parent, "Ball", true); }

// Built without the rarity pill, so `rarityimg` and `raritytxt` stay unset on trail cards. Code
// shared with ball cards has to allow for that.
GameObject* TrailCard(Transform* parent) { return ItemCard<TailItem>(parent, "Trail", false); }

GameObject* ThemeCard(Transform* parent) {
    GameObject* root = GameObject::CreateUI("Theme", parent);
    // Has to agree with the cell size of the grid in BuildThemeShop, which is written out there
    // separately.
    RectOf(root)->sizeDelta = {200, 230};
    Paint(root, "card_item", kCard);
    auto* card = root->AddComponent<ThemeItem>();
    Transform* t = root->transform();
    card->ProfileIm = Paint(At("Profile", t, {0.5f, 1}, {0, -90}, {170, 150}), "theme_card", Color::white, false);
    card->label = Label(At("Name", t, {0.5f, 0}, {0, 30}, {190, 44}), "", 28);
    // The same marks as CardMarks makes, built by hand because ThemeItem keeps them in fields of
    // other names. The cover again comes last, here over the name as well.
    GameObject* select = SelectGlow(t);
    GameObject* selected = At("Selected", t, {1, 1}, {-26, -26}, {44, 44});
    Paint(selected, "check_current", kGreen, false);
    selected->SetActive(false);
    card->Select = select;
    card->Selected = selected;
    card->Lock = LockCover(t);
    Press(root, Call(card, &ThemeItem::Selectitem));
    return root;
}

// ---- Song mode panel ---------------------------------------------------------------------------

SelectMode* BuildSelectModePanel(ControllMenu& menu, Transform* home) {
    // Covers the whole home screen and is also the object that carries SelectMode, so hiding this
    // one object closes the panel. It is handed to the menu at the end and left inactive.
    GameObject* panel = Fill("SelectModePanel", home);
    Paint(panel, "", kDim);  // catches presses meant for the home screen under it
    GameObject* box = At("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, {980, 1000});
    Paint(box, "panel_box", kPanel);
    Transform* b = box->transform();
    auto* mode = panel->AddComponent<SelectMode>();

    // The banner follows the art style picked by remote configuration.
    GameObject* art = At("Art", b, {0.5f, 1}, {0, -70}, {860, 120});
    auto* artStyle = art->AddComponent<InitStyleArt>();
    // Starts with banner 2, the same number ArtStyleFor falls back to when there are more than two
    // styles. Entry i of the list filled next is the banner of style i, so the names must stay in
    // style order.
    artStyle->My_Im = Paint(art, "gradient_banner_2", {1, 1, 1, 0.35f}, false);
    for (int i = 0; i < 7; ++i) artStyle->ArtStyles.push_back("gradient_banner_" + std::to_string(i));

    // Shares the banner's position and is created after it, so the name is drawn on top.
    mode->namesong = Label(At("SongName", b, {0.5f, 1}, {0, -70}, {860, 90}), "", 56);
    mode->scorenormal = Label(At("ScoreNormal", b, {0.5f, 1}, {-200, -170}, {420, 60}), "High Score: 0", 34);
    mode->scoreEnless = Label(At("ScoreEndless", b, {0.5f, 1}, {220, -170}, {420, 60}), "High Score: 0", 34);
    GameObject* rank = At("RankIcon", b, {1, 1}, {-90, -180}, {90, 90});
    mode->rankimg = Paint(rank, "rank_7", Color::white, false);
    rank->SetActive(false);
    // The rows' badges D to SSS, then F for a song without a rank yet.
    for (std::size_t i = 0; i < 8; ++i) mode->rankIconlst[i] = "rank_" + std::to_string(i);

    // Start and unlock: play, unlock by gems (with the price), unlock by an advertisement.
    auto startWithBrowsedBall = [weak = engine::Weak<SelectMode>(mode)](bool endless) {
        // The browsed ball is applied before either play call, so the song starts with the ball on
        // show. A press after the panel is destroyed does nothing.
        if (SelectMode* m = weak.get()) {
            m->selectBallClick();
            endless ? m->PlayEnless() : m->PlayNormal();
        }
    };
    // The slots of `buttonnormal` follow the values of shoprules::SongButton: 0 play, 1 gems, 2
    // advertisement. The three buttons share one position and size, so no more than one should be
    // active at a time.
    mode->buttonnormal[0] = MakeButton("PlayButton", b, {0.5f, 1}, {-200, -300}, {400, 130}, "button_go", kAccent, "Play",
                                       [startWithBrowsedBall] { startWithBrowsedBall(false); });
    GameObject* gem = MakeButton("GemButton", b, {0.5f, 1}, {-200, -300}, {400, 130}, "button_buy", kGold, "",
                                 Call(mode, &SelectMode::playgem));
    Paint(At("Icon", gem->transform(), {0, 0.5f}, {70, 0}, {70, 70}), "gem", Color::white, false);
    // `Pricetxt` is the price of the song. `pricetxt`, set further down, is the price of the
    // browsed ball; the two fields differ only in the case of one letter.
    mode->Pricetxt = Label(At("Price", gem->transform(), {0.5f, 0.5f}, {40, 0}, {240, 90}), "0", 46, TextAnchor::MiddleCenter,
                           {0.1f, 0.05f, 0.1f, 1});
    mode->buttonnormal[1] = gem;
    mode->buttonnormal[2] = MakeButton("AdsButton", b, {0.5f, 1}, {-200, -300}, {400, 130}, "button_ads", kGreen,
                                       "Unlock: watch a video", Call(mode, &SelectMode::playads));
    mode->buttonenless = MakeButton("EndlessButton", b, {0.5f, 1}, {230, -300}, {400, 130}, "button_endless", kAccent,
                                    "Endless", [startWithBrowsedBall] { startWithBrowsedBall(true); });
    // A plain picture with no press handler, in the exact place of the endless button. One of the
    // two is meant to be shown at a time.
    GameObject* endlessLocked = At("EndlessLocked", b, {0.5f, 1}, {230, -300}, {400, 130});
    Paint(endlessLocked, "button_endless_locked", Color::gray);
    Label(Fill("Label", endlessLocked->transform()), "Endless: 3 stars", 34);
    mode->buttonenlesslock = endlessLocked;
    // Sets the opening look: play is shown, the two unlock buttons and the endless button are
    // hidden, and the locked endless picture stays visible.
    for (auto& button : mode->buttonnormal) Shown(button, false);
    Shown(mode->buttonnormal[0], true);
    Shown(mode->buttonenless, false);

    // The ball picker.
    Label(At("PickerTitle", b, {0.5f, 1}, {0, -425}, {860, 60}), "Choose your ball", 40);
    // A height of 210 leaves 190 inside the viewport insets and 174 inside the grid padding,
    // enough for one row of 160 cards. The column count is ignored for a horizontal list.
    const ScrollParts picker = CardScroll("Picker", b, {0.5f, 1}, {0, -570}, {920, 210}, true, 1);
    mode->rectscroll = picker.scroll;
    mode->content = picker.content;
    mode->abilitytxt = Label(At("Ability", b, {0.5f, 1}, {0, -715}, {900, 70}), "", 38, TextAnchor::MiddleCenter, kGold);

    GameObject* main = MakeButton("SelectButton", b, {0.5f, 1}, {0, -850}, {420, 130}, kSelectSprite, Color::white, "",
                                  Call(mode, &SelectMode::SelectbtnClick));
    // The button's picture changes with the ball's state, so the mode keeps the image component as
    // well as the sprite names assigned below.
    mode->ButtonSelect = main->GetComponent<engine::Image>();
    mode->stateText = Label(At("Label", main->transform(), {0.5f, 0.5f}, {0, 0}, {400, 90}), "", 42, TextAnchor::MiddleCenter,
                            kInk);
    mode->pricetxt = PriceTag(main->transform());
    // Acts on the tag object that PriceTag built, so the gem icon disappears together with the
    // number.
    mode->pricetxt->gameObject()->SetActive(false);
    // Has the same position and size as the select button, because ViewFor shows one or the other.
    // The "0/0" is a starting text for the "g/L" count.
    GameObject* ranklock = MakeButton("Ranklock", b, {0.5f, 1}, {0, -850}, {420, 130}, "button_locked", Color::gray, "",
                                      Call(mode, &SelectMode::clicklockrankbtb));
    Padlock(ranklock->transform(), {-120, 0}, 70);
    mode->ranklogtext = Label(At("Text", ranklock->transform(), {0.5f, 0.5f}, {30, 0}, {260, 90}), "0/0", 46);
    ranklock->SetActive(false);
    mode->Ranklock = ranklock;
    mode->SelectSP = kSelectSprite;
    mode->SelectedSP = kSelectedSprite;
    mode->LockbyGem = kGemSprite;
    mode->LockbyAds = kAdsSprite;

    // The close handler holds a weak reference so that a stored handler does not reach a destroyed
    // panel.
    engine::Weak<GameObject> weakPanel(panel);
    GameObject* close = MakeButton("Close", b, {1, 1}, {-60, -60}, {80, 80}, "close", Color::white, "", [weakPanel] {
        if (weakPanel) weakPanel->SetActive(false);
    });
    // Ties the back key to the close button for this panel, so both ways of closing run the same
    // handler.
    engine::BackKey::Presses(panel, close->GetComponent<engine::Button>());

    menu.selectmodepanel = panel;
    // No picker cards are created here. The menu gets the card template together with the content
    // transform that is to be their parent.
    menu.ballitem = &BallCard;
    menu.lBall = picker.content->transform();
    panel->SetActive(false);
    return mode;
}

// ---- Ball and trail shop -----------------------------------------------------------------------

ShopBallControll* BuildBallShop(Transform* page) {
    // Builds the whole page with the ball tab in front, matching the component's initial
    // `StoreItCurrent` of Ball. The trail preview, trail list and trail tab mark start hidden.
    GameObject* root = Fill("BallShop", page);
    auto* shop = root->AddComponent<ShopBallControll>();
    Transform* t = root->transform();

    // Tabs.
    for (int i = 0; i < 2; ++i) {
        // The loop index is captured by value and passed to OpenStoreItem, so 0 must stay the ball
        // tab and 1 the trail tab. The tabs are 280 wide and centred 160 to either side, which
        // leaves a gap of 40.
        const bool balls = i == 0;
        GameObject* tab = MakeButton(balls ? "TabBalls" : "TabTrails", t, {0.5f, 1}, {balls ? -160.0f : 160.0f, -45}, {280, 80},
                                     "button_tab", kCard, balls ? "Balls" : "Trails", [weak = engine::Weak<ShopBallControll>(shop), i] {
                                         if (weak) weak->OpenStoreItem(i);
                                     });
        // The underline of the open tab. It is a child of the tab button but is kept in its own
        // field, so it can be switched without touching the button.
        GameObject* mark = At("Mark", tab->transform(), {0.5f, 0}, {0, 4}, {240, 8});
        Paint(mark, "bar_tab", kAccent, false);
        (balls ? shop->SelectabBall : shop->SelectabTail) = mark;
    }

    // Previews.
    GameObject* ballDemo = At("BallDemo", t, {0.5f, 1}, {0, -230}, {260, 260});
    Paint(ballDemo, "glow_demo", {1, 1, 1, 0.15f}, false);
    const auto& balls = DefinitionAssets::Balls();
    // Makes one hidden preview per definition, in definition order, so that BallS[i] belongs to
    // ball i. Leaving a ball out would shift the previews of all balls after it.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        GameObject* preview = Fill("Ball" + std::to_string(i), ballDemo->transform(), 30, 30, 30, 30);
        Paint(preview, balls[i].Spcharacter, Color::white, false);
        preview->SetActive(false);
        shop->BallS.push_back(preview);
    }
    // Takes the same place as the ball preview, so the two must not be shown together.
    GameObject* tailDemo = At("TailsDemo", t, {0.5f, 1}, {0, -230}, {260, 260});
    Paint(tailDemo, "glow_demo", {1, 1, 1, 0.15f}, false);
    shop->TailIm = Paint(Fill("Trail", tailDemo->transform(), 20, 90, 20, 90), "trail_stripe_line", Color::white, false);
    tailDemo->SetActive(false);
    // Trails share one preview image and differ by sprite name, so names are collected here
    // instead of objects. The order must stay that of the definitions, because the list is indexed
    // by trail.
    for (const BaseTrail& trail : DefinitionAssets::Trails()) shop->TailProfiles.push_back(trail.Strail);
    shop->BallDemo = ballDemo;
    shop->TailsDemo = tailDemo;

    shop->abilitytext = Label(At("Ability", t, {0.5f, 1}, {0, -395}, {880, 60}), "", 36, TextAnchor::MiddleCenter, kGold);

    // The main button, its shadow, the price and the ball-count lock.
    GameObject* shadow = At("Shadow", t, {0.5f, 1}, {6, -486}, {420, 120});
    // Created before the main button so that it is drawn underneath. Its position is 6 to the
    // right of the button's and 6 below it, which leaves an edge of shadow visible.
    Paint(shadow, "shadow_button", {0, 0, 0, 0.4f}, false);
    shop->ShadowBt = shadow;
    GameObject* main = MakeButton("MainButton", t, {0.5f, 1}, {0, -480}, {420, 120}, kSelectSprite, Color::white, "",
                                  Call(shop, &ShopBallControll::HandleCharacter));
    // Keeps the button's image so that its sprite can follow the state, using the four names
    // assigned below.
    shop->StateCharacter = main->GetComponent<engine::Image>();
    shop->stateText = Label(At("Label", main->transform(), {0.5f, 0.5f}, {0, 0}, {400, 90}), "", 42, TextAnchor::MiddleCenter,
                            kInk);
    shop->Price = PriceTag(main->transform());
    // Stands exactly where the main button does. ViewFor sets one of `mainShown` and
    // `rankLockShown` for each state, so the two take turns.
    GameObject* ranklock = MakeButton("Ranklock", t, {0.5f, 1}, {0, -480}, {420, 120}, "button_locked", Color::gray, "",
                                      Call(shop, &ShopBallControll::clicklockrankbtb));
    Padlock(ranklock->transform(), {-120, 0}, 70);
    shop->ranklogtext = Label(At("Text", ranklock->transform(), {0.5f, 0.5f}, {30, 0}, {260, 90}), "0/0", 46);
    ranklock->SetActive(false);
    shop->Ranklock = ranklock;
    shop->SelectSP = kSelectSprite;
    shop->SelectedSP = kSelectedSprite;
    shop->LockbyGem = kGemSprite;
    shop->LockbyAds = kAdsSprite;

    // The two lists.
    const ScrollParts ballList = CardScroll("ScrollBall", t, {0.5f, 0.5f}, {0, -300}, {880, 460}, false, 5);
    // Lies over the ball list with the same size and column count, so switching tabs swaps one for
    // the other in place.
    const ScrollParts tailList = CardScroll("ScrollTail", t, {0.5f, 0.5f}, {0, -300}, {880, 460}, false, 5);
    tailList.root->SetActive(false);
    shop->ScrollBall = ballList.root;
    shop->ScrollTail = tailList.root;
    // Centring a card needs the scroll component and the content rect. The ball list alone
    // provides them; the trail list gives just its content transform, as the parent for cards.
    shop->ballscroll = ballList.scroll;
    shop->ballconten = ballList.content;
    shop->StoreBall = ballList.content->transform();
    shop->StoreTail = tailList.content->transform();
    // The templates are stored, not called, here. Both lists are still empty when this function
    // returns.
    shop->ballitem = &BallCard;
    shop->tailitem = &TrailCard;
    Shown(shop->SelectabTail, false);
    return shop;
}

// ---- Theme shop --------------------------------------------------------------------------------

ShopthemeCtrl* BuildThemeShop(ControllMenu& menu, Transform* page) {
    GameObject* root = Fill("ThemeShop", page);
    auto* themes = root->AddComponent<ShopthemeCtrl>();
    Transform* t = root->transform();

    GameObject* gems = At("Gems", t, {1, 1}, {-130, -40}, {240, 70});
    Paint(At("Icon", gems->transform(), {0, 0.5f}, {35, 0}, {56, 56}), "gem", Color::white, false);
    themes->moneytxt = Label(At("Value", gems->transform(), {0, 0.5f}, {145, 0}, {160, 70}), "0", 40);
    // The menu and the theme shop hold the same label, so a gem count written through either one
    // shows here.
    menu.shopthemediamon = themes->moneytxt;

    GameObject* preview = At("Preview", t, {0.5f, 1}, {0, -300}, {860, 400});
    themes->Bg = Paint(preview, "bg_home_2", Color::white, false);
    themes->Bg->preserveAspect = true;  // a portrait background, not stretched to the wide box
    GameObject* name = At("Name", preview->transform(), {0.5f, 0}, {0, 50}, {800, 80});
    Paint(name, "", {0, 0, 0, 0.45f}, false);
    themes->nametheme = Label(name, "", 50);

    GameObject* cards = At("Cards", t, {0.5f, 0}, {0, 330}, {880, 480});
    auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
    // Matches the size of ThemeCard. Four columns take 4 * 200 + 3 * 16 = 848 of the 880 width,
    // and two rows take 2 * 230 + 16 = 476 of the 480 height. The grid has no scroll view, so it
    // has room for eight cards.
    grid->cellSize = {200, 230};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    themes->storeTheme = cards->transform();
    themes->themeitem = &ThemeCard;

    GameObject* unlock = MakeButton("UnlockButton", t, {0.5f, 0}, {0, 30}, {420, 110}, "button_buy", kGold, "",
                                    Call(themes, &ShopthemeCtrl::unlocktheme));
    Paint(At("Icon", unlock->transform(), {0, 0.5f}, {70, 0}, {64, 64}), "gem", Color::white, false);
    // The price is the same for all themes, so the text is written once from the constant and does
    // not depend on the browsed theme.
    Label(At("Price", unlock->transform(), {0.5f, 0.5f}, {40, 0}, {260, 90}), std::to_string(shoprules::kThemePrice), 46,
          TextAnchor::MiddleCenter, {0.1f, 0.05f, 0.1f, 1});
    unlock->SetActive(false);
    themes->unlockBtn = unlock;
    return themes;
}

// ---- Pop-up ------------------------------------------------------------------------------------

OutGems* AttachOutGems(ControllMenu& menu) {
    // Adds the closing behaviour to a pop-up that the menu already owns. Without a pop-up nothing
    // is added and the result is null. If the OK button is not found, the component is still
    // attached and returned, and the buttons keep their handlers.
    GameObject* popup = menu.panelOutOF.get();
    if (popup == nullptr) return nullptr;
    auto* closer = popup->AddComponent<OutGems>();
    closer->panel = popup;
    closer->txt = menu.txtoutof;
    // The pop-up's OK button now closes through OutGems ("Out of gems" leads to the reward panel).
    if (Transform* ok = popup->transform()->Find("Box/OkButton"))
        if (auto* button = ok->gameObject()->GetComponent<engine::Button>()) {
            // The earlier handlers are removed first; otherwise a press would run them as well as
            // showpopup.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(Call(closer, &OutGems::showpopup));
        }
    return closer;
}

// ---- Into the home scene -----------------------------------------------------------------------

void BuildShopScreens(ControllMenu& menu) {
    Transform* home = menu.transform();
    // May be null, in which case the mode panel keeps its place as the last child of the home
    // screen.
    Transform* panels = home->Find("Panels");
    SelectMode* mode = BuildSelectModePanel(menu, home);
    // Below the panels, so the reward panel that "Out of gems" leads to opens over it.
    if (panels) mode->transform()->SetSiblingIndex(panels->GetSiblingIndex());

    // A missing box leads to both warnings below, while a box with one page still gets the shop
    // for that page. The rest of the setup goes on in either case.
    Transform* shopBox = home->Find("Panels/PanelShop/Box");
    if (Transform* page = shopBox ? shopBox->Find("Page1") : nullptr) {
        BuildBallShop(page);
    } else {
        engine::Debug::LogWarning("shopscene: the shop panel has no ball page; the ball shop is left out");
    }
    if (Transform* page = shopBox ? shopBox->Find("Page2") : nullptr) {
        BuildThemeShop(menu, page);
        // The shop panel's second tab already exists under the name TabTrails. Only its visible
        // caption changes, and only once the theme page has been built; the object name must stay,
        // since this path looks it up.
        if (Transform* label = shopBox->Find("TabTrails/Label"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->text = "Themes";
    } else {
        engine::Debug::LogWarning("shopscene: the shop panel has no theme page; the theme shop is left out");
    }
    // The button is optional. AddListener keeps whatever handlers it already has, so this function
    // should run once per menu: a second run would open the shop twice per press.
    if (Transform* button = home->Find("TopBar/ThemeShopButton"))
        if (auto* press = button->gameObject()->GetComponent<engine::Button>())
            press->onClick.AddListener([weak = engine::Weak<ControllMenu>(&menu)] {
                if (weak) weak->OpenShop(2);
            });
    AttachOutGems(menu);

    // A catalog row's play and endless buttons open the mode panel for their song.
    menu.OpenSongMode = [weak = engine::Weak<SelectMode>(mode)](int songIndex, bool endless) {
        // Returns false when the panel no longer exists, so the caller can tell that nothing was
        // opened.
        SelectMode* panel = weak.get();
        return panel != nullptr && panel->OpenFor(songIndex, endless);
    };

    // Leaving the shop re-selects the current ball in the shop and the picker.
    menu.peers.shopSetCharacterCurrent = [](int index) {
        // Looks up the current instance on each call instead of capturing one, so the hook does
        // nothing while there is no ball shop, including when its page was missing.
        if (ShopBallControll* shop = ShopBallControll::Instance) shop->SetCharacterCurrent(index);
    };
    menu.peers.modeSelectBall = [](int index) {
        // Also looked up at call time. The ball is selected first, then gotoitem gets the same
        // index.
        if (SelectMode* panel = SelectMode::instance) {
            panel->selectball(index);
            panel->gotoitem(index);
        }
    };
}

// ---- Suggested song ----------------------------------------------------------------------------

SuggestItem* BuildSuggestCard(Transform* parent, SuggestItem::ResultScreen hooks) {
    GameObject* root = At("SuggestItem", parent, {0.5f, 0}, {0, 330}, {940, 300});
    auto* card = root->AddComponent<SuggestItem>();
    // The callbacks are moved into the card, which owns them from here on.
    card->result = std::move(hooks);
    Transform* t = root->transform();

    GameObject* song = At("Song", t, {0, 0.5f}, {300, 0}, {600, 300});
    Paint(song, "panel_card", kCard, false);
    Transform* s = song->transform();
    card->Ava = Paint(At("CD", s, {0, 0.5f}, {110, 0}, {190, 190}), "cd_disc_00", Color::white, false);
    card->SongName = Label(At("Name", s, {0, 1}, {390, -55}, {380, 70}), "", 40);
    // Groups the hint with both unlock buttons, so one switch hides them together. The gem and
    // advertisement buttons share one place, and one of them is meant to show at a time.
    GameObject* unlock = At("UnlockCtn", s, {0, 0}, {390, 100}, {380, 180});
    card->txtUnlock = Label(At("Hint", unlock->transform(), {0.5f, 1}, {0, -25}, {380, 50}), "", 30);
    GameObject* gem = MakeButton("GemButton", unlock->transform(), {0.5f, 0}, {0, 55}, {300, 100}, "button_buy", kGold, "",
                                 Call(card, &SuggestItem::BuybyGem));
    Paint(At("Icon", gem->transform(), {0, 0.5f}, {50, 0}, {56, 56}), "gem", Color::white, false);
    card->CostGem = Label(At("Cost", gem->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}), "0", 40, TextAnchor::MiddleCenter,
                          {0.1f, 0.05f, 0.1f, 1});
    card->BtGem = gem;
    card->Btads = MakeButton("AdsButton", unlock->transform(), {0.5f, 0}, {0, 55}, {300, 100}, "button_ads", kGreen,
                             "Watch", Call(card, &SuggestItem::clickWatchAds));
    card->UnlockCtn = unlock;
    GameObject* star = At("Star", s, {0, 0}, {330, 160}, {240, 60});
    Paint(star, "star", kGold, false);
    card->Star = star;
    card->BtPlay = MakeButton("PlayButton", s, {0, 0}, {390, 65}, {220, 100}, "button_go", kAccent, "Play",
                              Call(card, &SuggestItem::PlaySong));
    // The button itself is fully transparent and serves as the press area; the heart is a child
    // image whose sprite can change on its own.
    GameObject* like = MakeButton("LikeButton", s, {1, 0}, {-60, 65}, {90, 90}, "", {0, 0, 0, 0}, "",
                                  Call(card, &SuggestItem::ClickLike));
    card->Like = Paint(Fill("Heart", like->transform()), "like_heart_off", Color::white, false);
    card->Btlike = like;
    card->Song = song;

    GameObject* gift = At("Gift", t, {1, 0.5f}, {-160, 0}, {300, 300});
    Paint(gift, "panel_card", kCard, false);
    Paint(At("Icon", gift->transform(), {0.5f, 1}, {0, -80}, {110, 110}), "gem", Color::white, false);
    // The caption is written out and not derived from kSuggestGiftGems, so the two have to be
    // changed together.
    card->BtadsGem = MakeButton("AdsGem", gift->transform(), {0.5f, 0}, {0, 70}, {260, 100}, "button_ads", kGreen,
                                "+100", Call(card, &SuggestItem::RewardPlus20Gem));
    // The gems come with a video: its play mark beside the number.
    Paint(At("Video", card->BtadsGem->transform(), {0, 0.5f}, {42, 0}, {40, 40}), "mark_video", Color::white, false);
    // A picture without a handler in the exact place of the gift button, hidden at first, so the
    // gift cannot be pressed again while this stands in for the button.
    GameObject* finish = At("Finish", gift->transform(), {0.5f, 0}, {0, 70}, {260, 100});
    Paint(finish, "button_done", Color::gray, false);
    Label(Fill("Label", finish->transform()), "Collected", 34);
    finish->SetActive(false);
    card->BtFinish = finish;
    card->Gift = gift;
    // Called after the fields above are filled, so the card's own code finds its parts. The song
    // half is then hidden and the gift half stays visible.
    card->SetStateobj(false);
    song->SetActive(false);
    return card;
}

// Wraps the card as an object and a show function, so the caller can use it without knowing
// SuggestItem. If no card was built, the returned value is left at its defaults.
SuggestCard SuggestCardFor(Transform* parent, SuggestCard::Hooks hooks) {
    SuggestCard out;
    SuggestItem* card = BuildSuggestCard(parent, std::move(hooks));
    if (card == nullptr) return out;
    out.object = card->gameObject();
    out.show = [weak = engine::Weak<SuggestItem>(card)](int song) {
        if (!weak) return;
        // The state is switched off while the contents are replaced and set again at the end.
        // show(4) sets up song 4 and the gift and ends with true; show(-1) skips the song, sets up
        // the gift and ends with false.
        weak->SetState(false);
        if (song >= 0) weak->SetUpSong(song);
        weak->SetUpGift(true);
        weak->SetState(song >= 0);
    };
    return out;
}

// Stores the factory in a static pointer. BuildShopScreens does not call this, so it has to be
// called separately, before the pointer is used.
void RegisterSuggestCard() { SuggestCard::build = &SuggestCardFor; }

}  // namespace shopscene
