// menus/InitStyleArt.h — a picture on the menus whose art follows the art style.
//
// The style is the remote-configured "themeDefaultName" (not the shop's theme): 0..6 picks that
// entry of ArtStyles; absent, or a value with no entry, picks entry 2. The picture registers with
// the home screen when it starts, and the home screen calls UpdateArt when the look changes.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Image;
}

class InitStyleArt : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Image> My_Im;
    std::vector<std::string> ArtStyles;  // sprites by art style

    // Sets the picture of the stored style again.
    void UpdateArt();
    // The entry of ArtStyles the stored "themeDefaultName" picks.
    int StyleIndex() const;

    void Start() override;
};
