// songs/ImportSong.h — the own-song import panel: one free import, then one per rewarded video.
//
// "SelectCustom" in the key-value store says whether the next import is free (0 or absent) or
// needs an advertisement (1). A completed import uses the free one up (ControllMenu's
// HandSongImport calls SetOpenState(false)); a watched advertisement, or an import that failed,
// makes the next one free again. The panel shows the state each time it is shown and after every
// change: "Free" with the open button, or "Watch ads" with the advertisement button.
//
// The open button (GoStorage) opens the file browser (`ExternalCanvas`) once the storage
// permission is granted; otherwise it shows the permission panel "PanelPermission" (`PopUp`),
// whose button asks for it (RequestPermission) and opens the browser when it is granted.
//
// Main thread only. It lives on the home screen ("ControllMenu.ImportControl").
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Ostrel {
class FileBrowser;
}

class ImportSong : public engine::MonoBehaviour {
public:
    static constexpr const char* Free = "Free";
    static constexpr const char* Ads = "Watch ads";
    static constexpr const char* kRewardFail = "Reward ads fail!";
    static constexpr const char* kInternetError = "Internet connection error!";

    engine::Weak<engine::Text> TitleDes;
    engine::Weak<engine::GameObject> BtOpen;
    engine::Weak<engine::GameObject> BtWatchads;
    engine::Weak<engine::GameObject> ExternalCanvas;  // the file browser's canvas
    engine::Weak<engine::GameObject> PopUp;           // the storage-permission panel
    engine::Weak<engine::Image> My_Im;
    bool IsFreeOpen = true;

    // The browser on ExternalCanvas: the permission check and request go through it.
    engine::Weak<Ostrel::FileBrowser> browser;

    void SetState(const std::string& text, bool state);
    void SetOpenState(bool free);
    void GoStorage();
    void RequestPermission();
    void WatchadsReward();
    void CompleteReward();
    void FailReward();
    void UploadArtStyle();

    void OnEnable() override;

private:
    void ResumeMenuMusic() const;
};
