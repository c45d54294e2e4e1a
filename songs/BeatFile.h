// songs/BeatFile.h — the own-song beat file: note times in seconds, one per line.
//
// The file is written by the game after a beat analysis and read back every time the song is
// played. Numbers are written and read in one fixed form ('.' as the decimal mark, the shortest
// text that reads back to the same float), whatever the machine's language settings, so a file
// written on one machine reads the same on another.
//
// Format: values joined by "\n", no line break after the last. Only times above 0.5 s are
// written (play needs a moment before the first gate). Reading is forgiving: a blank piece (an
// empty file, a trailing line break, a "\r" left by an editor) is skipped, a ',' as the decimal
// mark ("2,5", as a machine set to another language may have written it) reads as '.', and a
// piece that is not a number is skipped and counted, so a damaged line costs one note rather than
// the whole song.
//
// File name: FileName(song name) is the name of a song's beat file inside the writable folder. A
// song name that is a plain file name gives name + ".txt"; any other ("", ".", "..", a name with a
// '/' or a control character) gets a safe stand-in, so every own song has a beat file and none of
// them can reach outside the folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BeatFile {

// Times at or below this are never written: they would stand before the first playable moment.
inline constexpr float kMinTime = 0.5f;

struct ParseResult {
    std::vector<float> times;  // in file order
    int skipped = 0;           // pieces that were not numbers (blank pieces are not counted)
};

ParseResult Parse(std::string_view text);

// Removes every time of kMinTime or less from `times` (the caller's list is changed, as the game
// expects), then returns the file text of what is left.
std::string Format(std::vector<float>& times);

// One time in the file's form ("2.3219955").
std::string FormatTime(float seconds);

// The beat file's name (not a path) for an own song's name (see above). Always a plain file name.
std::string FileName(std::string_view songName);

}  // namespace BeatFile
