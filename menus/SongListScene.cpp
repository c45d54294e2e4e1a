// The song list's widgets inside the home screen's list area, and the two row templates. The
// tree is drawn in menus/SongListScene.h.
#include "menus/SongListScene.h"

#include <array>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/CategoryItem.h"
#include "menus/ControllMenu.h"
#include "menus/HomeScene.h"
#include "menus/LoopScrollVertical.h"
#include "menus/NameMarquee.h"
#include "menus/SongItem.h"
#include "menus/rota.h"
#include "menus/thanhSong.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// White at zero alpha, for pictures that must exist to shape a mask or catch touches but must not
// be seen.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kSoft{1, 1, 1, 0.7f};
constexpr Color kFrameTint{1.0f, 0.82f, 0.3f, 0.9f};
constexpr Color kPlayTint{0.3f, 0.85f, 0.55f, 1.0f};
constexpr Color kAdsTint{0.95f, 0.55f, 0.2f, 1.0f};
constexpr Color kGemTint{0.3f, 0.6f, 1.0f, 1.0f};
constexpr Color kEndlessTint{0.85f, 0.35f, 0.9f, 1.0f};
constexpr Color kBarTint{0.12f, 0.08f, 0.22f, 0.96f};

using engine::ui::At;
using engine::ui::Call;
using engine::ui::Line;  // the list's texts stay on one line
using engine::ui::Paint;
using engine::ui::Picture;
using engine::ui::Press;
using engine::ui::RectOf;
using engine::ui::TopBand;

// A row's body: the full-size bar picture that also takes the row's tap.
GameObject* MakeRow(const std::string& name, Transform* parent) {
    GameObject* root = GameObject::CreateUI(name, parent);
    RectTransform* rt = RectOf(root);
    // Anchor and pivot both sit at the top centre, so a row's position is measured from its
    // parent's top edge to its own, and rows further down have a more negative y. Since the two
    // anchors coincide, sizeDelta is the row's actual size.
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {songlistscene::kRowWidth, songlistscene::kRowHeight};
    return root;
}

// The three stars, left to right, in a group.
std::array<engine::Image*, 3> MakeStars(Transform* parent, Vector2 anchor, Vector2 pos, GameObject** group) {
    // The star centres fall at 20, 64 and 108, which leaves 4 units between stars 40 wide and fits
    // the group's 132.
    GameObject* stars = At("Stars", parent, anchor, pos, {132, 40}, {0, 0.5f});
    std::array<engine::Image*, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] =
            Picture(At("Star" + std::to_string(i), stars->transform(), {0, 0.5f}, {20.0f + 44.0f * i, 0}, {40, 40}), "star_off", kInk);
    // The group is optional: the catalog row keeps it as one object for all three stars, while the
    // own row has no field for it and passes null.
    if (group) *group = stars;
    return out;
}

// Degrees a playing row's CD turns each frame: a slow clockwise turn, a little under a turn in
// four seconds.
constexpr float kCdTurnPerFrame = -1.5f;

// A row's spinning CD, off until its song is the current one.
engine::Behaviour* SpinSwitch(GameObject* cd) {
    auto* spin = cd->AddComponent<rota>();
    spin->x = kCdTurnPerFrame;
    // Only the component is switched off, not the object, so the disc stays visible while it
    // stands still.
    spin->SetEnabled(false);
    return spin;
}

// Builds one complete row and stores every part the row changes later in a field of its thanhSong.
// Parts shown only in some states are created here and left inactive, so the row switches them on
// instead of building them. Children made later lie in front of earlier ones, which is why the bar
// comes first.
GameObject* BuildCatalogRow(Transform* parent) {
    using songlistscene::kRowHeight;
    GameObject* root = MakeRow("SongRow", parent);
    auto* row = root->AddComponent<thanhSong>();
    Transform* t = root->transform();

    GameObject* bar = At("Bar", t, {0.5f, 0.5f}, {0, 0}, {songlistscene::kRowWidth, kRowHeight});
    row->My_im = Paint(bar, "bar_song_0", kInk);
    // The row has three different taps: the bar calls clickPlay, the disc previewSong and the Play
    // button btnPlayMucsic.
    Press(bar, Call(row, &thanhSong::clickPlay));
    GameObject* frame = At("Frame", t, {0.5f, 0.5f}, {0, 0}, {songlistscene::kRowWidth, kRowHeight});
    row->imgKhung = Picture(frame, "bar_song_4", kInk);
    frame->SetActive(false);

    // The disc is centred 105 from the left edge and 160 wide, so it covers 25 to 185 and clears
    // the texts that begin at 210.
    GameObject* cd = At("Cd", t, {0, 0.5f}, {105, 0}, {160, 160});
    row->avaSong = Paint(cd, "cd_disc_00", kInk);
    Press(cd, Call(row, &thanhSong::previewSong));
    row->CdRotate = SpinSwitch(cd);
    GameObject* loading = At("Loading", cd->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(loading, "loading_ring", kInk);
    loading->SetActive(false);
    row->Loading = loading;

    // Texts left-aligned from x 210, around the row's middle line.
    GameObject* nameFrame = At("NameFrame", t, {0, 0.5f}, {210, 48}, {454, 63}, {0, 0.5f});
    // The mask takes its shape from the picture on the same object, so that picture has to stay
    // even though it is empty and clear.
    nameFrame->AddComponent<engine::Mask>()->showMaskGraphic = false;
    Picture(nameFrame, "", kClear);
    // The name's box is 1400 wide inside a frame of 454. A long title therefore stays on one line
    // and runs past the frame, where the mask cuts it and the marquee can bring the rest into
    // view.
    GameObject* name = At("Name", nameFrame->transform(), {0, 0.5f}, {0, 0}, {1400, 63}, {0, 0.5f});
    row->txtNameSong = Line(name, "", 44, engine::TextAnchor::MiddleLeft);
    auto* marquee = nameFrame->AddComponent<NameMarquee>();
    marquee->content = RectOf(name);
    marquee->label = row->txtNameSong.get();
    // The marquee starts off with its content and label already set; the row reaches it through
    // scrol.
    marquee->SetEnabled(false);
    row->scrol = marquee;
    row->scroltrans = RectOf(nameFrame);
    row->songnametrans = RectOf(name);

    GameObject* author = At("Author", t, {0, 0.5f}, {210, 0}, {440, 40}, {0, 0.5f});
    row->textauthor = Line(author, "", 30, engine::TextAnchor::MiddleLeft, kSoft);
    row->authortrans = RectOf(author);

    GameObject* hint = At("Hint", t, {0, 0.5f}, {210, -40}, {440, 40}, {0, 0.5f});
    row->txtUnlock = Line(hint, "", 30, engine::TextAnchor::MiddleLeft, kFrameTint);
    row->unlocktrans = RectOf(hint);

    // The like mark leads the line of stars and rank.
    GameObject* info = At("Info", t, {0, 0.5f}, {211.4f, -56}, {360, 48}, {0, 0.5f});
    // Inside this line the heart covers 0 to 44, the stars 60 to 192 and the rank badge 204 to
    // 268. Widening one of them means moving those to its right. The transform is kept so that the
    // row can place the whole line at once.
    row->liketrans = RectOf(info);
    GameObject* like = At("Like", info->transform(), {0, 0.5f}, {22, 0}, {44, 44});
    row->imgLike = Paint(like, "like_heart_off", kInk);
    Press(like, Call(row, &thanhSong::clickLike));
    GameObject* starGroup = nullptr;
    const auto stars = MakeStars(info->transform(), {0, 0.5f}, {60, 0}, &starGroup);
    for (std::size_t i = 0; i < stars.size(); ++i) row->imgStar[i] = stars[i];
    row->star = starGroup;
    GameObject* rank = At("Rank", info->transform(), {0, 0.5f}, {236, 0}, {64, 64});  // a badge to read at a glance
    row->rankimg = Picture(rank, "rank_0", kInk);
    // Sprite names are stored so that the array index equals the number in the name, rank_0 to
    // rank_6; the array needs at least seven places.
    for (int i = 0; i < 7; ++i) row->rankIconlst[static_cast<std::size_t>(i)] = "rank_" + std::to_string(i);

    // Anchored and aligned to the right: the text ends 30 from the row's edge and its box reaches
    // back to 250, just short of the tags, which end at 260.
    GameObject* bpm = At("Bpm", t, {1, 1}, {-30, -26}, {220, 36}, {1, 0.5f});
    row->textBpm = Line(bpm, "", 28, engine::TextAnchor::MiddleRight, kSoft);
    GameObject* hot = At("Hot", t, {1, 1}, {-260, -26}, {80, 36}, {1, 0.5f});
    Picture(hot, "tag_hot", {1.0f, 0.35f, 0.3f, 1});
    Line(At("Text", hot->transform(), {0.5f, 0.5f}, {0, 0}, {80, 36}), "HOT", 24, engine::TextAnchor::MiddleCenter);
    hot->SetActive(false);
    row->Hotimg = hot;
    // The NEW tag has exactly the place and size of the HOT tag, so only one of the two can be
    // readable at a time. Both start hidden.
    GameObject* fresh = At("New", t, {1, 1}, {-260, -26}, {80, 36}, {1, 0.5f});
    Picture(fresh, "tag_new", {0.3f, 0.8f, 1.0f, 1});
    Line(At("Text", fresh->transform(), {0.5f, 0.5f}, {0, 0}, {80, 36}), "NEW", 24, engine::TextAnchor::MiddleCenter);
    fresh->SetActive(false);
    row->Newimg = fresh;

    GameObject* gift = At("Gift", t, {1, 0.5f}, {-250, -10}, {80, 80});
    Paint(gift, "gift_box", kFrameTint);
    Press(gift, Call(row, &thanhSong::OpenGift));
    auto* giftAnim = gift->AddComponent<engine::Animation>();
    // The clip does not start by itself; the row has to play it through Gift_Anim.
    giftAnim->playAutomatically = false;
    engine::AnimationClip wobble;
    wobble.name = "GiftWait";
    wobble.length = 0.8f;
    // Ping-pong runs the 0.8 s growth to 1.15 and then back again, so one full wobble takes 1.6 s
    // and the scale never jumps.
    wobble.wrapMode = engine::WrapMode::PingPong;
    wobble.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, 0.8f, {1, 1, 1}, {1.15f, 1.15f, 1}, true});
    giftAnim->AddClip(wobble);
    row->Gift_Anim = giftAnim;
    gift->SetActive(false);
    row->Gift = gift;

    // All four buttons lie on top of each other in this one 180 by 90 place, so a single one
    // should be active at a time. The place covers 20 to 200 from the right edge, and the gift
    // beside it starts at 210.
    GameObject* buttons = At("Buttons", t, {1, 0.5f}, {-110, -10}, {180, 90});
    struct Spec {
        const char* name;
        const char* sprite;
        Color tint;
        const char* caption;
        void (thanhSong::*action)();
    };
    // The order here is the index into the row's btnType: 0 play, 1 ads, 2 gem, 3 endless. Moving
    // an entry changes which button each index shows, and the special cases for 0 and 2 below
    // depend on it too.
    const Spec specs[4] = {
        {"Play", "button_play_off", kPlayTint, "", &thanhSong::btnPlayMucsic},
        {"Ads", "button_ads", kAdsTint, "FREE", &thanhSong::clickWatchAds},
        {"Gem", "button_gem", kGemTint, "", &thanhSong::clickDiamond},
        {"Endless", "button_endless", kEndlessTint, "ENDLESS", &thanhSong::clickPlayEnlessMode},
    };
    for (int i = 0; i < 4; ++i) {
        const Spec& s = specs[i];
        GameObject* b = At(s.name, buttons->transform(), {0.5f, 0.5f}, {0, 0}, {180, 90});
        engine::Image* picture = Paint(b, s.sprite, s.tint);
        Press(b, Call(row, s.action));
        // The test reads the caption's first character, so a button without a label needs an empty
        // string, not a null pointer.
        if (*s.caption) Line(At("Label", b->transform(), {0.5f, 0.5f}, {0, 0}, {180, 90}), s.caption, 30, engine::TextAnchor::MiddleCenter);
        if (i == 0) {
            row->imgbtnPlay = picture;
            picture->preserveAspect = true;  // a round button, whatever its tap area
        }
        // The gem button carries an icon and a price instead of a caption: the icon covers 18 to
        // 62 and the price box 70 to 170 of the button's 180. The price text is kept for the row
        // to fill in.
        if (i == 2) {
            Picture(At("Icon", b->transform(), {0, 0.5f}, {40, 0}, {44, 44}), "gem", kInk);
            row->txtPriceDiamond = Line(At("Price", b->transform(), {0, 0.5f}, {70, 0}, {100, 60}, {0, 0.5f}), "0", 34,
                                         engine::TextAnchor::MiddleLeft);
        }
        // A new row shows Play until something chooses another button.
        b->SetActive(i == 0);
        row->btnType[static_cast<std::size_t>(i)] = b;
    }
    return root;
}

// Builds the row of an imported song on the same bar and disc measures as a catalog row, so both
// kinds line up in one list. It has no author, hint, rank, tags, gift or price, and its disc takes
// no tap of its own.
GameObject* BuildOwnRow(Transform* parent) {
    using songlistscene::kRowHeight;
    GameObject* root = MakeRow("OwnSongRow", parent);
    auto* row = root->AddComponent<SongItem>();
    Transform* t = root->transform();

    GameObject* bar = At("Bar", t, {0.5f, 0.5f}, {0, 0}, {songlistscene::kRowWidth, kRowHeight});
    row->My_Im = Paint(bar, "bar_song_0", kInk);
    // The bar and the play button share one action, so a tap on the bar starts the song just as
    // the button does.
    Press(bar, Call(row, &SongItem::PlaySong));
    GameObject* select = At("Select", t, {0.5f, 0.5f}, {0, 0}, {songlistscene::kRowWidth, kRowHeight});
    Picture(select, "bar_song_4", kInk);
    select->SetActive(false);
    row->SelectIcon = select;

    GameObject* cd = At("Cd", t, {0, 0.5f}, {105, 0}, {160, 160});
    row->Cd = Picture(cd, "cd_disc_00", kInk);
    row->CdRotate = SpinSwitch(cd);
    GameObject* loading = At("Loading", cd->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(loading, "loading_ring", kInk);
    loading->SetActive(false);
    row->Loading = loading;

    row->SongNametxt = Line(At("Name", t, {0, 0.5f}, {210, 40}, {510, 63}, {0, 0.5f}), "", 44, engine::TextAnchor::MiddleLeft);
    // The size goes from 44 down to 26 at the least before the text is cut short.
    row->SongNametxt->ShrinkThenElide(26);  // an imported file's name can be long, and this row has no marquee
    row->bpmtxt = Line(At("Bpm", t, {0, 0.5f}, {210, -6}, {300, 36}, {0, 0.5f}), "", 28, engine::TextAnchor::MiddleLeft, kSoft);
    // Centred at 233, the heart covers 211 to 255 and so begins almost level with the texts at
    // 210; the stars follow from 270.
    GameObject* like = At("Like", t, {0, 0.5f}, {233, -56}, {44, 44});
    row->imgLike = Paint(like, "like_heart_off", kInk);
    Press(like, Call(row, &SongItem::clickLike));
    const auto stars = MakeStars(t, {0, 0.5f}, {270, -56}, nullptr);
    for (std::size_t i = 0; i < stars.size(); ++i) row->Stars[i] = stars[i];

    GameObject* play = At("Play", t, {1, 0.5f}, {-300, 0}, {90, 90});
    row->playicon = Paint(play, "button_play_off", kPlayTint);
    Press(play, Call(row, &SongItem::PlaySong));
    // The locked picture and the open button share one place and are told apart by their index in
    // btntype. The locked one has no action attached. It is the one left active here, so a row
    // counts as locked until its stars have been looked at.
    GameObject* locked = At("EndlessLocked", t, {1, 0.5f}, {-110, 0}, {180, 90});
    Picture(locked, "button_endless_lock", {0.5f, 0.5f, 0.5f, 1});
    Line(At("Label", locked->transform(), {0.5f, 0.5f}, {0, 0}, {180, 90}), "ENDLESS", 30, engine::TextAnchor::MiddleCenter, kSoft);
    row->btntype[0] = locked;
    GameObject* endless = At("Endless", t, {1, 0.5f}, {-110, 0}, {180, 90});
    Paint(endless, "button_endless", kEndlessTint);
    Press(endless, Call(row, &SongItem::PlayWithEnless));
    Line(At("Label", endless->transform(), {0.5f, 0.5f}, {0, 0}, {180, 90}), "ENDLESS", 30, engine::TextAnchor::MiddleCenter);
    endless->SetActive(false);
    row->btntype[1] = endless;
    return root;
}

// A vertical stack that sizes itself to its rows.
engine::VerticalLayoutGroup* Stack(GameObject* go, float spacing) {
    auto* group = go->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = engine::TextAnchor::UpperCenter;
    auto* fitter = go->AddComponent<engine::ContentSizeFitter>();
    // The layout group works out the height its rows need and the fitter applies it. Containers
    // can thus be created with height 0 and nested, each growing with the one inside it.
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return group;
}

// Tab captions in TypeCategory order.
constexpr std::array<const char*, 9> kTabNames{"All", "Popular", "EDM", "Pop", "Rock", "Classical", "Other", "Favorite", "My Songs"};

// One index ties everything together: tab i gets caption i, category i and place i in ARCategorys.
// Captions must therefore stay in TypeCategory order. The menu's colours are read while building,
// so they have to be set before this runs.
void BuildTabs(ControllMenu& menu, Transform* bar) {
    auto* row = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The group sets the tab widths from the preferred 120 and spreads spare room, so the tabs
    // still fill the bar when some of them are hidden.
    row->childControlWidth = true;
    row->childForceExpandWidth = true;
    row->padding = {10, 10, 0, 0};
    for (std::size_t i = 0; i < kTabNames.size(); ++i) {
        GameObject* tab = At("Tab" + std::to_string(i), bar, {0, 0.5f}, {0, 0}, {120, songlistscene::kMenuBarHeight});
        tab->AddComponent<engine::LayoutElement>()->preferredWidth = 120.0f;
        // The clear picture covers the whole tab, which makes the tab's full area respond to a tap
        // and not just its caption.
        Paint(tab, "tab_back", kClear);
        auto* item = tab->AddComponent<CategoryItem>();
        item->Category = static_cast<Data::TypeCategory>(i);
        GameObject* outline = At("Outline", tab->transform(), {0.5f, 0.5f}, {0, 0}, {110, 56});
        auto* glow = Picture(outline, "tab_outline", {1, 1, 1, 0.18f});
        item->SelectLine = glow;
        GameObject* caption = At("Caption", tab->transform(), {0.5f, 0.5f}, {0, 4}, {-10, 50});
        // With the anchors stretched across the tab, the width of -10 is a difference and not a
        // size: a tab 120 wide gives a caption of 110.
        RectOf(caption)->anchorMin.x = 0.0f;  // as wide as the tab, less a margin
        RectOf(caption)->anchorMax.x = 1.0f;
        item->Cate_Name = Line(caption, kTabNames[i], 30, engine::TextAnchor::MiddleCenter);
        item->Cate_Name->ShrinkToFit(20);  // nine narrow tabs when the content service fills them all
        GameObject* line = At("Line", tab->transform(), {0.5f, 0}, {0, 6}, {80, 6});
        Picture(line, "tab_line", menu.SctCategory);
        item->Line = line;
        Press(tab, Call(item, &CategoryItem::ClickButton));
        // The scene's first look: All selected.
        const bool selected = i == 0;
        // The line is switched as an object but the outline as a component, so code that changes
        // the selection has to use the matching switch for each.
        line->SetActive(selected);
        glow->SetEnabled(selected);
        item->Cate_Name->color = selected ? menu.SctCategory : menu.USctCategory;
        menu.ARCategorys.emplace_back(item);
    }
}

}  // namespace

namespace songlistscene {

// A prefab here is a function that builds a fresh row under the given parent on each call; no
// template object exists in the scene that could be changed or shared.
engine::Prefab CatalogRowPrefab() { return [](Transform* parent) { return BuildCatalogRow(parent); }; }
engine::Prefab OwnRowPrefab() { return [](Transform* parent) { return BuildOwnRow(parent); }; }

}  // namespace songlistscene

namespace homescene {

// Builds the tree from the outside in, then the scroll components, and last hands the menu its
// references and callbacks. The callbacks are set at the end, when everything they may touch
// exists.
void BuildSongList(ControllMenu& menu, engine::RectTransform& area) {
    using namespace songlistscene;
    Transform* root = &area;

    // The scroll view's frame is the whole screen: the area's bottom up to the canvas's top.
    GameObject* scroll = GameObject::CreateUI("Scroll", root);
    {
        RectTransform* rt = RectOf(scroll);
        // The anchors span the area's width but stay on its bottom edge. The width therefore
        // follows the area, with 0 meaning no difference from it, while the height is fixed and
        // may reach above the area.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, engine::Canvas::kReferenceHeight};
    }
    GameObject* viewport = GameObject::CreateUI("Viewport", scroll->transform());
    {
        RectTransform* rt = RectOf(viewport);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    }
    Picture(viewport, "", kClear);
    auto* mask = viewport->AddComponent<engine::Mask>();
    mask->showMaskGraphic = false;
    // The mask starts switched off, so rows are not clipped at first; the menu holds it and can
    // turn it on.
    mask->SetEnabled(false);

    GameObject* content = TopBand("Content", viewport->transform(), 0, kTopPanelHeight + kMenuBarHeight);

    // The list is created before the top panel and the tab bar. They are later siblings and so lie
    // in front of the rows that pass beneath them.
    GameObject* listRect = TopBand("SongListRect", content->transform(), kTopPanelHeight + kMenuBarHeight, 0);
    Paint(listRect, "", kClear);  // a drag between rows still moves the list
    Stack(listRect, 0);
    GameObject* all = TopBand("AllSongs", listRect->transform(), 0, 0);
    Stack(all, kRowSpacing);
    // Own songs stand above the catalog rows in the same stack, so each own row added pushes the
    // catalog rows down.
    GameObject* own = TopBand("OwnSongs", all->transform(), 0, 0);
    Stack(own, kRowSpacing);
    GameObject* catalog = TopBand("CatalogRows", all->transform(), 0, 0);
    // The disabled group still serves as the place where the pool finds the row spacing. This
    // container gets no fitter, which would measure just the pooled rows and not the whole
    // catalog.
    auto* grid = catalog->AddComponent<engine::VerticalLayoutGroup>();
    grid->spacing = kRowSpacing;
    grid->SetEnabled(false);  // the pool places its rows itself
    GameObject* favourites = TopBand("Favorites", listRect->transform(), 0, 0);
    Stack(favourites, kRowSpacing);
    GameObject* tip = At("Tip", favourites->transform(), {0.5f, 1}, {0, 0}, {kRowWidth, 140});
    Line(tip, "Tap the heart of a song to keep it here", 34, engine::TextAnchor::MiddleCenter, kSoft);
    // Favourites start hidden to match the All tab, which is selected at first. Being inactive,
    // they take no room in the stack they share with AllSongs.
    favourites->SetActive(false);

    GameObject* top = TopBand("TopPanel", content->transform(), 0, kTopPanelHeight);
    GameObject* holder = TopBand("MenuHolder", content->transform(), kTopPanelHeight, kMenuBarHeight);
    // Marks the bar's resting place. It sits at the holder's centre, exactly where the bar starts,
    // and scrolls with the content, whereas PosMenu hangs on the area and stays put.
    GameObject* posDefault = At("PosDefault", holder->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* bar = At("MenuBar", holder->transform(), {0.5f, 0.5f}, {0, 0}, {engine::Canvas::kReferenceWidth, kMenuBarHeight});
    // With its pivot at the bottom, this backing grows upward from the bar's lower edge and fills
    // 420 units behind the bar and above it.
    GameObject* ground = At("GroundMenu", bar->transform(), {0.5f, 0}, {0, 0}, {engine::Canvas::kReferenceWidth, 420}, {0.5f, 0});
    Picture(ground, "", kBarTint);
    // The bar receives a horizontal layout group in BuildTabs; without this flag an active backing
    // would be laid out as a tenth tab.
    ground->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    ground->SetActive(false);
    Paint(bar, "", kBarTint);
    BuildTabs(menu, bar->transform());

    // The pinned place: right under the home screen's top bar.
    GameObject* posMenu = At("PosMenu", root, {0.5f, 0}, {0, 1920.0f - 170.0f - kMenuBarHeight * 0.5f}, {10, 10});

    auto* view = scroll->AddComponent<engine::ScrollRect>();
    view->content = RectOf(content);
    view->viewport = RectOf(viewport);
    view->horizontal = false;
    view->vertical = true;
    view->movementType = engine::ScrollRect::MovementType::Elastic;
    view->inertia = true;
    view->scrollSensitivity = 120.0f;

    auto* pool = scroll->AddComponent<LoopScrollVertical>();
    pool->Rect = view;
    pool->VerGrid = grid;
    pool->thanhitem = CatalogRowPrefab();
    // The pool gets the row height as a number, so it must match the height MakeRow gives the
    // rows; both use kRowHeight. A difference would leave gaps or overlaps between pooled rows.
    pool->thanhitemHeight = kRowHeight;

    menu.thanhSongPrefabs = CatalogRowPrefab();
    menu.SongItemPrefabs = OwnRowPrefab();
    menu.contentSong = all->transform();
    menu.contentFavorite = favourites->transform();
    menu.MenuBt = bar->transform();
    menu.PosMenu = posMenu->transform();
    menu.PosDefault = posDefault->transform();
    menu.SongCustomtranf = own->transform();
    menu.SongDefaulttranf = catalog->transform();
    menu.ObjAllSongs = all;
    menu.ObjFavorite = favourites;
    menu.groundmenu = ground;
    // Despite its name, ScrollView receives the rect of the moving content, not the scroll frame
    // or the ScrollRect component.
    menu.ScrollView = RectOf(content);
    menu.LoopScroll = pool;
    menu.mask = mask;
    menu.TipObj = tip->transform();
    menu.toppanel = top;
    menu.menusong = bar;
    menu.viewportrect = RectOf(viewport);
    menu.songlistrect = RectOf(listRect);
    menu.menusongparent = RectOf(holder);

    // The listener lives as long as the scroll view keeps it, so it holds weak references: an
    // event that arrives after the pool or the menu is gone skips that part. The pool handles each
    // event before the menu does.
    engine::Weak<LoopScrollVertical> weakPool(pool);
    engine::Weak<ControllMenu> weakMenu(&menu);
    view->onValueChanged.AddListener([weakPool, weakMenu](Vector2 position) {
        if (weakPool) weakPool->OnChange();
        if (weakMenu) weakMenu->OnChangedMenu(position);
    });

    menu.songList.awake = Call(&menu, &ControllMenu::SongListAwake);
    menu.songList.firstBuild = Call(&menu, &ControllMenu::SongListFirstBuild);
    menu.songList.refresh = Call(&menu, &ControllMenu::SongListRefresh);
    menu.songList.start = Call(&menu, &ControllMenu::SetscrollConfig);
    menu.songList.restyle = Call(&menu, &ControllMenu::SongListRestyle);
    // This callback carries an index, so it is written as a lambda that does its own check that
    // the menu still exists.
    menu.songList.offbtnPlay = [weakMenu](int index) {
        if (weakMenu) weakMenu->SongListOffPlay(index);
    };
}

}  // namespace homescene
