// songs/OwnSongRules.h — the rules of an own-song import, as values in and values out.
//
// The import (menus/OwnSongImport.cpp, ControllMenu_Import.cpp) and the file browser (FileBrowser) call these; the tests
// hit them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BaseMySong;

namespace ownsong {

// The value of "SelectCustom" that makes the next import free (absent counts as 0).
inline bool IsFreeImport(int selectCustom) { return selectCustom <= 0; }

// The song name of a chosen file: its name less the last four characters (the ".mp3"; nothing is
// checked, so "song.wave.mp3" gives "song.wave" and "x.mp3" gives "x"). Characters are UTF-8
// code points, so a name ending in accented letters is never cut inside a letter; a name of four
// characters or fewer gives "".
std::string SongNameFromFileName(std::string_view fileName);

// The last path segment of `path` ("/a/b/c.mp3" → "c.mp3").
std::string FileNameOf(std::string_view path);

// Onsets per second: the number of times divided by the last time, rounded to the nearest whole
// number with halves going to the even neighbour. 0 for an empty list or a last time that is not
// above 0 (nothing to divide by).
int BpmFromOnsets(const std::vector<float>& times);

// True when at least one time is above the beat file's 0.5 s: only such a song has a gate to play.
bool HasPlayableOnset(const std::vector<float>& times);

// `name` itself when no own song already uses it (or its beat file), else "name (2)", "name (3)",
// ... the first that is free. Two own songs therefore never share a beat file.
std::string DistinctSongName(const std::string& name, const std::vector<BaseMySong>& songs);

// Bar sprite index of the import panel by the stored art style "themeDefaultName" (nullopt: the
// key is absent); nullopt back means "leave the picture as it is".
std::optional<int> ImportBarSprite(std::optional<int> themeDefaultName);

}  // namespace ownsong
