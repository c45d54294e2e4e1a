// gatebeat-tools onsets FILE.mp3
//
// Decodes an audio file and runs the beat analysis on it, then prints the onset times one per
// line exactly as the game writes them into an own song's beat file (only times above 0.5 s, in
// the file's number form).
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "songs/BeatFile.h"
#include "songs/RhythmAnalyzer.h"
#include "tools/Tool.h"

namespace tools {

int RunOnsets(const Args& args, std::FILE* out, std::FILE* err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        Fail(err, "usage: onsets FILE.mp3");
        return 2;
    }
    const engine::AudioClipResult decoded = engine::AudioClip::FromFile(args[0]);
    if (!decoded) {
        Fail(err, decoded.error);
        return 1;
    }
    std::vector<float> onsets = Palvert::FindOnsets(*decoded.clip);
    std::string text = BeatFile::Format(onsets);
    if (!text.empty()) text += '\n';
    std::fputs(text.c_str(), out);
    return 0;
}

}  // namespace tools
