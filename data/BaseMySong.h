// data/BaseMySong.h — one song the player imported from the device.
#pragma once

#include <string>
#include <utility>

#include "engine/JsonRecord.h"

struct BaseMySong {
    int id = 0;              // index in the own-song list
    int MyStar = 0;          // best stars
    std::string Name_Song;   // the file name less its last four characters
    std::string Link_mp3;    // full path of the audio file on the device
    int Normalscore = 0;
    int HightScore = 0;      // best score
    int rank = 0;            // best rank percentage
    int Bpm = 0;             // 90 to 120 once the data store has checked it
    bool IsLike = false;     // in the favourites

    BaseMySong() = default;
    BaseMySong(int id, int star, std::string name, std::string link, int normalScore, int highScore, int rank,
               bool isLike, int bpm)
        : id(id), MyStar(star), Name_Song(std::move(name)), Link_mp3(std::move(link)), Normalscore(normalScore),
          HightScore(highScore), rank(rank), Bpm(bpm), IsLike(isLike) {}
};
GB_JSON_RECORD(BaseMySong, id, MyStar, Name_Song, Link_mp3, Normalscore, HightScore, rank, Bpm, IsLike)
