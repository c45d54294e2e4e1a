// ControllMenu: the end of an own-song import, which spans the home screen's parts — the song added
// to the own songs and made current, its row at the top of the own rows, the frame re-fitted, the
// import finished, the song started. The import itself (read, decode, analysis, beat file) is
// OwnSongImport.
#include "data/BaseMySong.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/SongItem.h"
#include "songs/OwnSongRules.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void ControllMenu::HandSongImport(const std::string& LinkCustom, const std::string& NameSongCT) {
    database* data = database::Instance;
    if (data == nullptr) {
        ownImport.Failed("no data store");
        return;
    }
    std::vector<BaseMySong>& own = data->MyDataCustom.dataMySong;
    const std::string name = ownsong::DistinctSongName(NameSongCT, own);

    ownImport.CreatDataSongCustom(name, _queDataSong);
    ownImport.ImportUsed();

    // The row that was current drops its playing look.
    if (data->dataConfig.IsSelectMySong) {
        list.OwnRowsOffPlay(lastMusic);
    } else if (songList.offbtnPlay) {
        songList.offbtnPlay(lastMusic);
    }

    const int id = static_cast<int>(own.size());
    own.emplace_back(id, 0, name, LinkCustom, 0, 0, 0, false, ownsong::BpmFromOnsets(_queDataSong));
    data->DicMySong[LinkCustom] = id;

    lastMusic = lastsong = data->dataConfig.lastSongPlay = id;
    data->dataConfig.IsSelectMySong = true;

    SongItem* row = list.AddOwnRowFirst();
    if (txtLastSong) txtLastSong->text = name;
    if (row != nullptr) row->SetUp(id);
    Show(LoadMp3, false);

    list.FitAfterOwnSongAdded();

    ownImport.Finished();
    if (row != nullptr) {
        row->PlaySong();
    } else {
        // No list to hold the row (a stripped-down scene): start the song the way the row would.
        engine::Debug::LogWarning("ControllMenu: no own-song row for the import; the song starts without one");
        _enlessmode = false;
        SetSongplay(id, false);
        Show(LoadingGame, true);
    }
}
