// menus/SongItem.h — one row of the home song list for a song the player imported.
//
// The row shows the song's title, a BPM label, its stars, the like heart, the selection look, a
// bar picture that follows the art style, and two play buttons: normal play and endless play (open
// at three stars while endless mode is enabled). Its play buttons select the song as an own song
// and start it at once; there is no song mode panel for own songs.
//
// Main thread only; an id that names no imported song leaves the row as it was (logged).
#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct BaseMySong;

class SongItem : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Text> SongNametxt;
    engine::Weak<engine::Text> bpmtxt;
    std::array<engine::Weak<engine::Image>, 3> Stars;
    engine::Weak<engine::GameObject> SelectIcon;
    engine::Weak<engine::GameObject> Loading;
    std::array<engine::Weak<engine::GameObject>, 2> btntype;  // [0] endless locked, [1] endless open
    engine::Weak<engine::Behaviour> CdRotate;
    engine::Weak<engine::Image> playicon;
    engine::Weak<engine::Image> Cd;
    engine::Weak<engine::Image> imgLike;
    engine::Weak<engine::Image> My_Im;
    int id = 0;

    void SetUp(int id);
    void UploadArtStyle();
    void UpdateStateSong();
    void PlaySong();
    void ClickSong() { PlaySong(); }
    void PlayWithEnless();
    void SelectSong(bool state);
    void offbtnPlay();
    void clickLike();
    int GetId() const { return id; }

private:
    BaseMySong* Record() const;
    void ShowStars(int stars);
    void ShowSelection(bool s);
    void ShowEndless(int stars);
    // Steps shared by both starts, after the mode is chosen.
    void RefreshCatalogRows();
    void OpenLoading();
};
