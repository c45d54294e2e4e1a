/*
 * Builds the import's widgets in code and wires them to the components that do the work.
 * BuildImport runs the builders in an order set by what each needs: the browser first, because the
 * panel keeps a pointer to it, then the panel, whose component the permission panel and the home
 * button use, then the overlay. The browser, its pop-ups, the import panel and the overlay are all
 * created hidden. Presses reach the browser, the import component or the menu, and the lambdas
 * written here hold weak references and check them, so an event that comes after its target is
 * gone does nothing.
 */
#include "menus/OwnSongScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/ControllMenu.h"
#include "menus/MenuPalette.h"
#include "songs/FileBrowser.h"
#include "songs/FileBrowserItem.h"
#include "songs/ImportSong.h"
#include "songs/RecycledListView.h"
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

// ---- Look ------------------------------------------------------------------------------------

constexpr Color kWindow{0.08f, 0.07f, 0.17f, 1.0f};
constexpr Color kStrip{0.13f, 0.11f, 0.27f, 1.0f};
constexpr Color kAds{0.95f, 0.55f, 0.2f, 1.0f};
constexpr Color kField{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kRow{1.0f, 1.0f, 1.0f, 0.06f};
constexpr Color kSelected{1.0f, 0.82f, 0.3f, 0.35f};
constexpr Color kSoft{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// The three bands are stacked from the top of the window, each starting where the one before ends.
// kBodyTop is their sum, 160 + 120 + 120 = 400, so a change to a band's height moves the body with
// it.
constexpr float kHeader = 160.0f;
constexpr float kNav = 120.0f;
constexpr float kTools = 120.0f;
constexpr float kBodyTop = kHeader + kNav + kTools;
constexpr float kFooter = 170.0f;  // the hint and the Import button under the lists
// Used twice: as the width of the quick-link column and as the left inset of the folder view
// beside it. The links themselves are 30 narrower, so 300.
constexpr float kLinksWidth = 330.0f;

// ---- Small builders --------------------------------------------------------------------------

using engine::ui::At;
using engine::ui::Call;
using engine::ui::Fill;
using engine::ui::Label;
using engine::ui::MakeButton;
using engine::ui::Paint;
using engine::ui::Press;
using engine::ui::RectOf;
using engine::ui::TopBand;

// Plain buttons use "button_box"; other pictures name a shape for the desktop's drawing ("close" a
// cross, "back" an arrow).
constexpr const char* kButtonSprite = "button_box";
const engine::ui::CaptionLook kCaption{38};

// The typed text and the hint are two children laid over each other with the same insets (20 left
// and right), so the hint stands where the typing will start. InputField is handed both. Overflow
// keeps a long path on one line instead of wrapping it out of the box.
engine::InputField* Field(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                          const std::string& hint) {
    GameObject* go = At(name, parent, anchor, pos, size);
    Paint(go, "field", kField);
    auto* field = go->AddComponent<engine::InputField>();
    engine::Text* text = Label(Fill("Text", go->transform(), 20, 0, 20, 0), "", 34, engine::TextAnchor::MiddleLeft);
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    field->textComponent = text;
    engine::Text* placeholder =
        Label(Fill("Placeholder", go->transform(), 20, 0, 20, 0), hint, 34, engine::TextAnchor::MiddleLeft, kSoft);
    field->placeholder = placeholder;
    return field;
}

// A dimmed full-screen panel with a box in the middle; hidden.
GameObject* Popup(const std::string& name, Transform* parent, const std::string& title, Vector2 size, Transform** box) {
    // Two results come back: the returned panel is what gets shown and hidden, while `box` is the
    // parent for the caller's own texts and buttons. The title is 60 narrower than the box, so a
    // 900 wide box gives it 840.
    GameObject* panel = Fill(name, parent);
    Paint(panel, "", kDim);  // the dim takes the presses meant for what lies under it
    GameObject* b = At("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Paint(b, "panel_box", kPanel);
    Label(At("Title", b->transform(), {0.5f, 1}, {0, -80}, {size.x - 60, 110}), title, 48);
    panel->SetActive(false);
    *box = b->transform();
    return panel;
}

// ---- The import overlay's progress -------------------------------------------------------------

// Shows how far the import is: reading and decoding first, then the beat analysis.
class ImportProgress : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Text> label;
    void Update() override {
        if (!label) return;
        // Looked up anew in each update, since the hub may be absent; without a hub or an analyser
        // the label falls back to the reading text.
        MenuHub* menu = MenuHub::Current;
        Palvert::RhythmAnalyzer* beat = menu ? menu->analyzer.get() : nullptr;
        // The analyser's object being active is the sign that the analysis has begun; until then
        // the import counts as still reading and decoding.
        if (beat != nullptr && beat->gameObject()->activeSelf) {
            // Rounded down, so a progress of 0.996 reads 99% and the label does not claim 100%
            // early.
            const int percent = static_cast<int>(std::floor(beat->progress() * 100.0f));
            label->text = "Finding the beats " + std::to_string(percent) + "%";
        } else {
            label->text = "Reading the song";
        }
    }
};

// ---- The file browser ------------------------------------------------------------------------

engine::Prefab ItemPrefab(Ostrel::FileBrowserItem::List list, engine::Weak<Ostrel::FileBrowser> browser) {
    // Returns a builder, not a row: each call makes one row under the given parent. `list` is
    // captured so that an item knows which of the two lists its index belongs to. The browser is
    // held weakly until a row is made, then passed on to the item.
    return [list, browser](Transform* parent) {
        GameObject* row = GameObject::CreateUI("Row", parent);
        // The height must equal the itemHeight that MakeList sets, which is why both use
        // kBrowserRowHeight (120). If they differed, rows would overlap or leave gaps.
        RectOf(row)->sizeDelta = {0, ownsongscene::kBrowserRowHeight};
        auto* item = row->AddComponent<Ostrel::FileBrowserItem>();
        item->list = list;
        item->Browser = browser.get();
        Paint(Fill("Back", row->transform(), 10, 6, 10, 6), "row_file", kRow);
        // Same insets as Back and created after it, so the highlight lies over the row's
        // background but under the icon and the name, which follow. It starts hidden because a
        // fresh row is not the chosen one.
        GameObject* highlight = Fill("Highlight", row->transform(), 10, 6, 10, 6);
        item->Highlight = Paint(highlight, "row_selected", kSelected, false);
        highlight->SetActive(false);
        item->Icon = Paint(At("Icon", row->transform(), {0, 0.5f}, {70, 0}, {80, 80}), "icon_file", {1.0f, 0.85f, 0.45f, 1.0f}, false);
        engine::Text* name = Label(Fill("Name", row->transform(), 130, 0, 20, 0), "", 36, engine::TextAnchor::MiddleLeft);
        name->horizontalOverflow = engine::HorizontalWrapMode::Overflow;  // a long name is cut by the list's mask
        item->NameText = name;
        Press(row, Call(item, &Ostrel::FileBrowserItem::OnClick));
        return row;
    };
}

// A masked scroll view filling `parent` whose rows come from a RecycledListView.
Ostrel::RecycledListView* MakeList(Transform* parent, engine::Prefab rowPrefab, float l, float b, float r, float t) {
    // Three nested objects: List carries the scroll rect and the recycled view, Viewport cuts off
    // what lies outside it, and Content is what moves. The insets go in the order left, bottom,
    // right, top.
    GameObject* list = Fill("List", parent, l, b, r, t);
    Paint(list, "", kClear);  // a drag between rows still scrolls
    GameObject* viewport = Fill("Viewport", list->transform());
    // The mask cuts by the graphic on its own object, so the viewport has to be painted even
    // though showMaskGraphic keeps that graphic out of sight.
    Paint(viewport, "", kClear);
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // Starts as a band of height 0 and is not sized in this function. The scroll rect and the list
    // view must be given this same object, or the scroll would move something other than the rows.
    GameObject* content = TopBand("Content", viewport->transform(), 0, 0);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = RectOf(content);
    scroll->viewport = RectOf(viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* view = list->AddComponent<Ostrel::RecycledListView>();
    view->scroll = scroll;
    view->content = RectOf(content);
    view->itemPrefab = std::move(rowPrefab);
    view->itemHeight = ownsongscene::kBrowserRowHeight;
    // Binds a row to an index. Rows are recycled, so one row stands for different files over its
    // life: whatever depends on the file belongs in ScrollCellIndex, not in ItemPrefab, which runs
    // once per row.
    view->cell = [](GameObject* row, int index) {
        if (auto* item = row->GetComponent<Ostrel::FileBrowserItem>()) item->ScrollCellIndex(index);
    };
    return view;
}

// Creation order matters here, as later siblings draw over earlier ones: the window comes first
// and the pop-ups are added beside it afterwards, so their dim covers the whole window. Every
// field of the browser set below points into this tree.
Ostrel::FileBrowser* BuildBrowser(Transform& vornell) {
    GameObject* canvasObject = GameObject::CreateUI("FileBrowser", &vornell);
    // Order 5 puts the browser below the import overlay, whose canvas has order 15.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 5;
    auto* browser = canvasObject->AddComponent<Ostrel::FileBrowser>();
    engine::Weak<Ostrel::FileBrowser> weak(browser);
    Transform* root = canvasObject->transform();

    // Opaque, so the home screen does not show through the browser.
    GameObject* window = Fill("Window", root);
    Paint(window, "", kWindow);
    Transform* w = window->transform();

    // Header: title, the way to the folders, close.
    GameObject* header = TopBand("Header", w, 0, kHeader);
    Paint(header, "", kStrip, false);
    Label(At("Title", header->transform(), {0.5f, 0.5f}, {-120, 0}, {560, 100}), "Choose a song", 52);
    // ShowFolder(true) goes to the folder view and the "Found songs" link below calls
    // ShowFolder(false) to come back; the two buttons are a pair.
    browser->BackStorage = MakeButton("BackStorage", header->transform(), {1, 0.5f}, {-300, 0}, {260, 100}, kButtonSprite,
                                      kAccent, "Folders", [weak] { if (weak) weak->ShowFolder(true); }, kCaption)->gameObject();
    engine::BackKey::Presses(canvasObject,
                             MakeButton("Close", header->transform(), {1, 0.5f}, {-80, 0}, {90, 90}, "icon_close", Color::white,
                                        "", Call(browser, &Ostrel::FileBrowser::ExitPopup)));

    // Navigation: back, forward, up and the path.
    GameObject* nav = TopBand("Nav", w, kHeader, kNav);
    // The three buttons are 100 wide and set 110 apart (70, 180, 290), which leaves gaps of 10. A
    // wider button needs the ones after it and the path field moved too.
    MakeButton("Back", nav->transform(), {0, 0.5f}, {70, 0}, {100, 100}, "arrow_back", Color::white, "",
               Call(browser, &Ostrel::FileBrowser::OnBackButton));
    MakeButton("Forward", nav->transform(), {0, 0.5f}, {180, 0}, {100, 100}, kButtonSprite, kStrip, ">",
               Call(browser, &Ostrel::FileBrowser::OnForwardButton), kCaption);
    MakeButton("Up", nav->transform(), {0, 0.5f}, {290, 0}, {100, 100}, kButtonSprite, kStrip, "^",
               Call(browser, &Ostrel::FileBrowser::OnUpButton), kCaption);
    engine::InputField* path = Field("Path", nav->transform(), {0, 0.5f}, {690, 0}, {660, 100}, "Folder");
    // Reported when editing ends, not per letter, so a half-typed folder is not looked up. The
    // search field below does the opposite and reports each change, to filter while the player
    // types.
    path->onEndEdit.AddListener([weak](const std::string& text) {
        if (weak) weak->OnPathEntered(text);
    });
    browser->pathField = path;

    // Tools: search, filter, hidden files.
    GameObject* tools = TopBand("Tools", w, kHeader + kNav, kTools);
    engine::InputField* search = Field("Search", tools->transform(), {0, 0.5f}, {300, 0}, {560, 100}, "Search");
    search->onValueChanged.AddListener([weak](const std::string& text) {
        if (weak) weak->OnSearchChanged(text);
    });
    browser->searchField = search;
    engine::Button* filter = MakeButton("Filter", tools->transform(), {0, 0.5f}, {720, 0}, {240, 100}, kButtonSprite, kStrip,
                                        "Sound", Call(browser, &Ostrel::FileBrowser::OnFilterButton), {34});
    // The caption is fetched from the button's children so that the browser can rewrite it when
    // the filter changes. This takes the first Text found under the button, so another Text added
    // before the caption would be taken instead.
    browser->filterLabel = filter->GetComponentInChildren<engine::Text>();
    GameObject* hidden = At("Hidden", tools->transform(), {0, 0.5f}, {960, 0}, {200, 100});
    Paint(hidden, "toggle_box", kStrip);
    auto* toggle = hidden->AddComponent<engine::Toggle>();
    // The box the check sits in, so the toggle reads as one while it is off.
    Paint(At("Box", hidden->transform(), {0, 0.5f}, {45, 0}, {56, 56}), "toggle_well", kWindow, false);
    GameObject* check = At("Check", hidden->transform(), {0, 0.5f}, {45, 0}, {50, 50});
    toggle->graphic = Paint(check, "toggle_check", kAccent, false);
    Label(Fill("Label", hidden->transform(), 80, 0, 0, 0), "Hidden", 30, engine::TextAnchor::MiddleLeft);
    // Sets the start state before the listener is attached and without notifying, so the check
    // matches "off" and the browser gets no OnShowHiddenChanged call while it is still being
    // built.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener([weak](bool on) {
        if (weak) weak->OnShowHiddenChanged(on);
    });
    browser->hiddenToggle = toggle;

    // The insets keep the body clear of the bands above (400) and the footer below (170): in a
    // window 1920 high, 1350 remain for the lists. Quick links, folder view and found songs are
    // all children of this body.
    GameObject* body = Fill("Body", w, 0, kFooter, 0, kBodyTop);
    Transform* b = body->transform();

    // Footer: how to pick, and the button that picks the highlighted file.
    GameObject* footer = Fill("Footer", w, 0, 0, 0, 0);
    {
        // Turns the filled rect into a band along the bottom edge. Both vertical anchors are 0, so
        // sizeDelta.y is the real height, and the pivot at the bottom makes it grow upwards.
        // Horizontally the anchors span the parent, so a sizeDelta.x of 0 means full width.
        RectTransform* rt = RectOf(footer);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, kFooter};
    }
    Paint(footer, "", kStrip, false);
    Label(At("Hint", footer->transform(), {0, 0.5f}, {330, 0}, {600, 130}), "Tap a song to choose it, then Import (or tap it twice)",
          32, engine::TextAnchor::MiddleLeft, kSoft)
        ->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    browser->importButton = MakeButton("Import", footer->transform(), {1, 0.5f}, {-190, 0}, {320, 120}, kButtonSprite, kAccent,
                                       "Import", Call(browser, &Ostrel::FileBrowser::ImportSelected), kCaption);

    // Folder mode: quick links on the left, the folder on the right.
    GameObject* links = GameObject::CreateUI("QuickLinks", b);
    {
        // The footer's scheme turned on its side: the horizontal anchors meet at the left edge, so
        // 330 is the real width, while the vertical anchors stretch and 0 means the full height of
        // the body.
        RectTransform* rt = RectOf(links);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {kLinksWidth, 0};
    }
    Paint(links, "", kStrip, false);
    // The layout group places the children, so the {0, 0} positions given to the buttons do not
    // decide where they end up. With a height of 110 and a spacing of 16, one link starts 126
    // below the last.
    auto* stack = links->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 16;
    stack->childAlignment = engine::TextAnchor::UpperCenter;
    MakeButton("FoundSongs", links->transform(), {0.5f, 1}, {0, 0}, {kLinksWidth - 30, 110}, kButtonSprite, kAccent,
               "Found songs", [weak] { if (weak) weak->ShowFolder(false); }, {34});
    browser->QuickLinks = links;
    browser->quickLinkParent = links->transform();
    // Builds one link each time it is called. The caption is empty and the press does nothing,
    // because the prefab does not know which folder a link will stand for; both have to be filled
    // in on the link it returns.
    browser->quickLinkPrefab = [](Transform* parent) {
        GameObject* link = At("Link", parent, {0.5f, 1}, {0, 0}, {kLinksWidth - 30, 110});
        Paint(link, "button_link", kWindow);
        engine::Text* caption = Label(Fill("Label", link->transform(), 14, 0, 14, 0), "", 28);
        caption->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        Press(link, [] {});
        return link;
    };

    // Starts where the quick links end. The list inside is inset by 70 from the top, the height of
    // the error line, so an error does not cover the first row.
    GameObject* folder = Fill("Folder", b, kLinksWidth, 0, 0, 0);
    browser->folderError =
        Label(TopBand("Error", folder->transform(), 0, 70), "", 30, engine::TextAnchor::MiddleCenter, kAccent);
    browser->folderList = MakeList(folder->transform(), ItemPrefab(Ostrel::FileBrowserItem::List::Folder, weak), 0, 0, 0, 70);

    // Found-songs mode, over the folder view.
    GameObject* files = Fill("Files", b);
    // Opaque and created after the quick links and the folder view, so while it is active it
    // covers both without either having to be switched off.
    Paint(files, "", kWindow);
    Label(TopBand("Title", files->transform(), 0, 90), "MP3 songs on this device", 40, engine::TextAnchor::MiddleCenter, kSoft);
    MakeButton("Tip", files->transform(), {1, 1}, {-70, -45}, {80, 80}, kButtonSprite, kStrip, "?", [weak] {
        if (weak) weak->Tip(true);
    }, kCaption);
    browser->searchStatus =
        Label(TopBand("Status", files->transform(), 90, 60), "", 30, engine::TextAnchor::MiddleCenter, kSoft);
    browser->ScrollLoop = MakeList(files->transform(), ItemPrefab(Ostrel::FileBrowserItem::List::Found, weak), 0, 0, 0, 150);
    // Loading and Empty are both centred on the list area and start hidden. Showing both at once
    // would print one text over the other.
    GameObject* loading = At("Loading", files->transform(), {0.5f, 0.5f}, {0, 0}, {800, 120});
    Label(loading, "Searching for songs...", 44);
    loading->SetActive(false);
    browser->Loading = loading;
    GameObject* empty = At("Empty", files->transform(), {0.5f, 0.5f}, {0, 0}, {900, 240});
    // The 2 MB is only wording, here and in the tip panel; nothing in this function sets the
    // limit. If the search's limit changes, both texts have to follow.
    Label(empty, "No MP3 song larger than 2 MB was found. Browse the folders to pick one.", 40);
    empty->SetActive(false);
    browser->Empty = empty;
    browser->Files = files;

    // The panels.
    Transform* box = nullptr;
    // `box` is reused for all three pop-ups and each Popup call overwrites it, so the widgets of
    // one pop-up must be added before the next one is made.
    browser->PnImport = Popup("PnImport", root, "Import this song?", {900, 620}, &box);
    engine::Text* chosen = Label(At("Name", box, {0.5f, 0.5f}, {0, 40}, {820, 140}), "", 38);
    chosen->richText = false;  // a file name is shown as it is
    chosen->ShrinkThenElide(26);  // and may be longer than the box
    browser->importFileName = chosen;
    MakeButton("Yes", box, {0.5f, 0}, {-200, 110}, {320, 120}, kButtonSprite, kAccent, "Import",
               Call(browser, &Ostrel::FileBrowser::YesImport), kCaption);
    // The back key is tied to Cancel, so backing out of the question does not import the song.
    engine::BackKey::Presses(browser->PnImport,
                             MakeButton("No", box, {0.5f, 0}, {200, 110}, {320, 120}, kButtonSprite, Color::gray, "Cancel",
                                        Call(browser, &Ostrel::FileBrowser::NoImport), kCaption));

    // Has a single button, which the back key also presses, so both ways out run Confirm.
    browser->PnNoti = Popup("PnNoti", root, "This song is already in your list", {900, 520}, &box);
    engine::BackKey::Presses(browser->PnNoti,
                             MakeButton("Ok", box, {0.5f, 0}, {0, 110}, {320, 120}, kButtonSprite, kAccent, "OK",
                                        Call(browser, &Ostrel::FileBrowser::Confirm), kCaption));

    browser->popupTip = Popup("PopupTip", root, "Where do songs come from?", {940, 760}, &box);
    Label(At("Text", box, {0.5f, 0.5f}, {0, 20}, {860, 360}),
          "The list shows the MP3 files larger than 2 MB in your music and home folders. Tap a song, then tap it "
          "again to import it. Songs elsewhere can be picked from the folders.",
          34);
    engine::BackKey::Presses(browser->popupTip, MakeButton("Close", box, {0.5f, 0}, {0, 100}, {320, 120}, kButtonSprite, kAccent,
                                                           "OK", [weak] { if (weak) weak->Tip(false); }, kCaption));

    browser->IsEmpty = true;  // the empty notice shows when the search finds nothing
    // Only the canvas object needs switching on later: the pop-ups and the two notices are
    // inactive in their own right, so the window appears without them.
    canvasObject->SetActive(false);
    return browser;
}

// ---- The import panel --------------------------------------------------------------------------

ImportSong* BuildPanel(ControllMenu& menu, Transform& home, Ostrel::FileBrowser* browser) {
    // Open and WatchAds have the same place and size, and WatchAds starts hidden. Code that shows
    // one must hide the other, or they would lie on top of each other. The home screen's Panels
    // object gives up its sibling index to this panel and moves one up: if Panels was at 6, the
    // import panel gets 6 and Panels becomes 7. Without a Panels child the panel stays last, on
    // top of the rest.
    GameObject* panel = Fill("ImportPanel", &home);
    Paint(panel, "", kDim);
    // Under the home screen's panels, so the permission panel it opens shows over it.
    if (Transform* panels = home.Find("Panels")) panel->transform()->SetSiblingIndex(panels->GetSiblingIndex());
    auto* import = panel->AddComponent<ImportSong>();
    GameObject* box = At("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, {920, 760});
    Paint(box, "panel_box", kPanel);
    Transform* b = box->transform();
    import->My_Im = Paint(TopBand("Bar", b, 20, 130), "bar_song_2", Color::white, false);  // the bar pictures carry their colours
    Label(TopBand("Title", b, 30, 110), "Play your own song", 54);
    import->TitleDes = Label(TopBand("State", b, 170, 90), ImportSong::Free, 44, engine::TextAnchor::MiddleCenter, kSoft);
    Label(TopBand("Hint", b, 270, 160), "Pick an MP3 from your device: its beats become the gates.", 36);
    import->BtOpen = MakeButton("Open", b, {0.5f, 0}, {0, 170}, {560, 140}, kButtonSprite, kAccent, "Choose a song",
                                Call(import, &ImportSong::GoStorage), kCaption)->gameObject();
    import->BtWatchads = MakeButton("WatchAds", b, {0.5f, 0}, {0, 170}, {560, 140}, kButtonSprite, kAds, "Watch a video",
                                    Call(import, &ImportSong::WatchadsReward), kCaption)->gameObject();
    import->BtWatchads->SetActive(false);
    engine::Weak<ControllMenu> weakMenu(&menu);
    engine::Weak<GameObject> weakPanel(panel);
    // Close calls showPanel with the same panel as the home button that opens it: the one method
    // both opens and closes, so the two presses must name the same object.
    engine::BackKey::Presses(panel, MakeButton("Close", b, {1, 1}, {-60, -60}, {80, 80}, "icon_close", Color::white, "",
                                               [weakMenu, weakPanel] {
                                                   if (weakMenu && weakPanel) weakMenu->showPanel(weakPanel.get());
                                               }));
    import->ExternalCanvas = browser->gameObject();
    import->browser = browser;
    panel->SetActive(false);
    return import;
}

// The permission panel of the home screen gets its button (the panel itself is the home screen's).
void WirePermission(Transform& home, ImportSong* import) {
    // The panel is found by path, so renaming Panels, PanelPermission or Box breaks the wiring.
    Transform* permission = home.Find("Panels/PanelPermission");
    Transform* box = permission ? permission->Find("Box") : nullptr;
    // One test covers both a missing panel and a panel without a Box. In either case PopUp stays
    // unset and no Allow button is made, but the rest of the import is still built.
    if (box == nullptr) {
        engine::Debug::LogWarning("ownsongscene: no permission panel; the browser opens only where access is granted");
        return;
    }
    import->PopUp = permission->gameObject();
    Label(At("Text", box, {0.5f, 0.5f}, {0, 40}, {820, 200}), "The game needs to read your music to find your songs.", 36);
    MakeButton("Allow", box, {0.5f, 0}, {0, 100}, {360, 120}, kButtonSprite, kAccent, "Allow",
               Call(import, &ImportSong::RequestPermission), kCaption);
}

// The way into the import: a button on the home screen beside the big CD (the own songs' rows
// themselves are the song list's).
void BuildEntry(ControllMenu& menu, Transform& home, GameObject* panel) {
    // Anchored to the lower left corner of the home screen. It ends up one place above the song
    // list among the siblings: with the list at 3 it goes to 4, and what stood there moves up.
    // Without a SongList child it stays last.
    GameObject* entry = At("ImportButton", &home, {0, 0}, {135, 1420}, {210, 210});
    Paint(entry, "button_import", {0.22f, 0.16f, 0.42f, 0.92f});
    Label(At("Plus", entry->transform(), {0.5f, 0.5f}, {0, 25}, {200, 110}), "+", 90);
    Label(At("Label", entry->transform(), {0.5f, 0.5f}, {0, -60}, {200, 70}), "My song", 34);
    engine::Weak<ControllMenu> weakMenu(&menu);
    engine::Weak<GameObject> weakPanel(panel);
    // The menu and the panel are separate objects with lives of their own, so both are checked
    // before the press is passed on.
    Press(entry, [weakMenu, weakPanel] {
        if (weakMenu && weakPanel) weakMenu->showPanel(weakPanel.get());
    });
    // Over the list's frame (which spans the screen in the first scroll layout), under the panels.
    if (Transform* list = home.Find("SongList")) entry->transform()->SetSiblingIndex(list->GetSiblingIndex() + 1);
}

// The routine runner sits on the layer, not on the Importing object, because Importing is switched
// off between imports and a routine should not depend on the overlay being visible. The layer
// itself stays active.
void BuildOverlay(ControllMenu& menu, Transform& vornell) {
    GameObject* layer = GameObject::CreateUI("ImportLayer", &vornell);
    layer->AddComponent<engine::Canvas>()->sortingOrder = 15;
    menu.importRoutines = layer->AddComponent<MenuRoutines>();
    GameObject* importing = Fill("Importing", layer->transform());
    // Opaque, so nothing of the screens under it reads through; it takes every press while the
    // import runs.
    Paint(importing, "", {0.03f, 0.02f, 0.08f, 1.0f});
    Label(At("Title", importing->transform(), {0.5f, 0.5f}, {0, 80}, {900, 110}), "Importing your song", 56);
    // Placed on the overlay object itself, so the label is refreshed while the overlay is up and
    // not when it is hidden.
    auto* progress = importing->AddComponent<ImportProgress>();
    progress->label = Label(At("Progress", importing->transform(), {0.5f, 0.5f}, {0, -40}, {900, 90}), "", 42,
                            engine::TextAnchor::MiddleCenter, kSoft);
    importing->SetActive(false);
    menu.Importing = importing;
}

}  // namespace

namespace ownsongscene {

// Needs the home screen's Panels and SongList children to exist already: they are looked up by
// name once, during this call, to put the new widgets in the right drawing order. A second call
// would build a second set.
void BuildImport(ControllMenu& menu, Transform& vornell, Transform& home) {
    Ostrel::FileBrowser* browser = BuildBrowser(vornell);
    ImportSong* import = BuildPanel(menu, home, browser);
    WirePermission(home, import);
    BuildEntry(menu, home, import->gameObject());
    BuildOverlay(menu, vornell);
    menu.ImportControl = import;
    engine::Weak<ImportSong> weak(import);
    // Lets the menu pass on a change of theme without knowing ImportSong. The hook is stored in
    // the menu and may outlive the component, hence the weak reference.
    menu.peers.importUploadArtStyle = [weak] {
        if (weak) weak->UploadArtStyle();
    };
}

}  // namespace ownsongscene
