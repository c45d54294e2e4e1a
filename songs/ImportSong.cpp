/*
 * Keeps the import panel's title and two buttons in step with the stored free-or-advertisement
 * flag, and lets the file browser open only behind the storage permission. OnEnable reads the
 * flag, while SetOpenState stores a new one and redraws through SetState, so a rewarded video
 * changes the panel along the same path as an import. The menu is looked up again at each use, and
 * the steps that need it are skipped while there is none.
 */
#include "songs/ImportSong.h"

#include <climits>
#include <optional>

#include "data/Data.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "platform/device/Storage.h"
#include "services/RewardedVideo.h"
#include "songs/FileBrowser.h"
#include "songs/OwnSongRules.h"

namespace {

// An empty handle is skipped, so a panel with a part left unset still shows its other parts.
void Show(const engine::Weak<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

platform::StoragePermission Check(const engine::Weak<Ostrel::FileBrowser>& browser) {
    return browser ? browser->CheckPermission() : platform::CheckStoragePermission();
}

}  // namespace

void ImportSong::OnEnable() {
    IsFreeOpen = ownsong::IsFreeImport(engine::PlayerPrefs::GetInt(Data::CustomSong, 0));
    UploadArtStyle();
    if (IsFreeOpen) {
        SetState(Free, true);
    } else {
        SetState(Ads, false);
    }
}

void ImportSong::SetState(const std::string& text, bool state) {
    if (TitleDes) TitleDes->text = text;
    Show(BtOpen, state);
    Show(BtWatchads, !state);
}

void ImportSong::SetOpenState(bool free) {
    IsFreeOpen = free;
    engine::PlayerPrefs::SetInt(Data::CustomSong, free ? 0 : 1);
    if (free) {
        SetState(Free, true);
    } else {
        SetState(Ads, false);
    }
}

void ImportSong::UploadArtStyle() {
    std::optional<int> stored;
    // Without the key, stored stays empty and the rule answers sprite 2. A stored 5 gives sprite
    // 8, while a value outside 0 to 6, such as the INT_MIN fallback, gives nothing and leaves the
    // picture alone.
    if (engine::PlayerPrefs::HasKey(Data::themeDefaultName))
        stored = engine::PlayerPrefs::GetInt(Data::themeDefaultName, INT_MIN);
    const std::optional<int> sprite = ownsong::ImportBarSprite(stored);
    MenuHub* menu = MenuHub::Current;
    if (!sprite || !My_Im || menu == nullptr) return;
    const std::string picture = menu->BarSprite(*sprite);
    if (!picture.empty()) My_Im->sprite = picture;
}

void ImportSong::GoStorage() {
    // The browser opens only once the player has let the game read their music; until then the
    // permission panel explains and asks.
    if (Check(browser) != platform::StoragePermission::Granted) {
        if (MenuHub* menu = MenuHub::Current) menu->ShowPopup("PanelPermission");
        return;
    }
    if (MenuHub* menu = MenuHub::Current; menu && menu->audioBG) menu->audioBG->volume = 1.0f;
    Show(ExternalCanvas, true);
}

void ImportSong::RequestPermission() {
    const platform::StoragePermission answer =
        browser ? browser->RequestPermission() : platform::RequestStoragePermission();
    if (answer != platform::StoragePermission::Granted) return;
    if (MenuHub* menu = MenuHub::Current) {
        if (PopUp) menu->TogglePanel(PopUp.get());
    } else {
        Show(PopUp, false);
    }
    Show(ExternalCanvas, true);
}

void ImportSong::WatchadsReward() {
    // The video can outlast this panel, so the callbacks hold a weak handle and do nothing once
    // the panel is gone.
    engine::Weak<ImportSong> self(this);
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "home", "unlocksong",
         [self] {
             if (self) self->CompleteReward();
         },
         [self] {
             if (self) self->FailReward();
         }},
        [] {
            if (MenuHub* menu = MenuHub::Current) menu->ShowMessage(kInternetError);
        });
}

void ImportSong::CompleteReward() {
    ResumeMenuMusic();
    SetOpenState(true);
}

// The stored flag is left as it was, so the advertisement button stays and the player can try
// again.
void ImportSong::FailReward() {
    ResumeMenuMusic();
    if (MenuHub* menu = MenuHub::Current) menu->ShowMessage(kRewardFail);
}

void ImportSong::ResumeMenuMusic() const {
    if (MenuHub* menu = MenuHub::Current; menu && menu->audioBG) menu->audioBG->UnPause();
}
