// songs/authoring/ExportData.h — turns a chart authored as sections of keys (DataSong JSON) into
// the plain list of note seconds.
//
// When started it reads the streaming-asset file `filename`, and writes every key's time ÷ 1000,
// section by section and key by key, separated by single blanks, to the authoring folder as
// `namefinal` (AuthoringOutput). A missing or unreadable input, or one that is not DataSong JSON,
// writes nothing and says why.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Files.h"
#include "songs/authoring/DataSong.h"

class ExportData : public engine::MonoBehaviour {
public:
    DataSong Data;
    std::string namefinal;
    std::string filename;
    float timecurrent = 0.0f;  // nothing reads it

    void Start() override { Export(); }
    engine::FileStatus Export();

    // Every key's time in seconds, in order, as AuthoringOutput::JoinFloats writes them.
    static std::string KeyTimesText(const DataSong& data);
};
