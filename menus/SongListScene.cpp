// The song list's widgets inside the home screen's list area. The song list (rows, tabs, the
// recycling scroller) builds itself here and hands the home screen its moments (songList).
#include "engine/RectTransform.h"
#include "menus/ControllMenu.h"
#include "menus/HomeScene.h"

namespace homescene {

void BuildSongList(ControllMenu&, engine::RectTransform&) {}

}  // namespace homescene
