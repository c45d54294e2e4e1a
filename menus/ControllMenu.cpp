#include "menus/ControllMenu.h"

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "songs/ReadDataSong.h"

void ControllMenu::Awake() {
    if (Vornell) DontDestroyOnLoad(Vornell.get());
    Instance = this;
}

void ControllMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ControllMenu::ShowMessage(const std::string& text) {
    if (!panelOutOF) {
        engine::Debug::LogWarning("ControllMenu: no message pop-up to show \"" + text + "\"");
        return;
    }
    if (txtoutof) txtoutof->text = text;
    panelOutOF->SetActive(true);
}

void ControllMenu::SetSongplay(int index, bool Isplay, engine::AudioSource* Aud) {
    MusicOn = Isplay;
    if (Aud == nullptr) Aud = audioBG.get();
    database* data = database::Instance;
    ReadDataSong* loader = ReadDataSong::Instance;
    if (data == nullptr || loader == nullptr || Aud == nullptr) {
        engine::Debug::LogError("ControllMenu.SetSongplay: the data store, the song loader or the audio source is missing");
        return;
    }
    if (data->dataConfig.IsSelectMySong) {
        const auto& own = data->MyDataCustom.dataMySong;
        if (index < 0 || static_cast<std::size_t>(index) >= own.size()) {
            engine::Debug::LogError("ControllMenu.SetSongplay: no own song " + std::to_string(index));
            return;
        }
        loader->ClipCurrent(own[static_cast<std::size_t>(index)].Link_mp3, Aud, "");
        return;
    }
    const auto& catalog = data->dataBaseSong.data;
    if (index < 0 || static_cast<std::size_t>(index) >= catalog.size()) {
        engine::Debug::LogError("ControllMenu.SetSongplay: no catalog song " + std::to_string(index));
        return;
    }
    const BaseSong& song = catalog[static_cast<std::size_t>(index)];
    if (data->UsingQsm) {
        loader->ClipCurrentQsm(song.File_name, song.Qsm_id, Aud, song.Link_mp3);
    } else {
        loader->ClipCurrent(song.File_name, Aud, song.Link_mp3);
    }
}
