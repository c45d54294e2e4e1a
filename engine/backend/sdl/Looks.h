// engine/backend/sdl/Looks.h — how named materials and sprite ids look, from a data file.
//
// The game names its materials ("Tube", "Glass") and pictures ("Gate0", "StarOn") and leaves
// their look to the art. Here that art is a small JSON file shipped with the assets,
// <assets>/Looks/looks.json, so the engine itself knows no game names:
//
//   { "fog":       { "start": 20, "end": 160 },
//     "materials": { "Tube": { "color": "#2a3570", "texture": "TubeRails", "textureScale": [1, 12],
//                              "unlit": false } },
//     "sprites":   { "Gate0": { "shape": "pane", "color": "#aac8ffaa", "hole": [0, 0.77, 0.34] } },
//     "words":     [ { "word": "staroff", "shape": "star", "color": [0.36, 0.38, 0.45] },
//                    { "word": "star", "shape": "star", "color": "#ffd638" } ] }
//
// A material look's colour multiplies the material's own (so a colour the game sets still shows),
// its texture is used when the material names none, its textureScale multiplies the material's,
// "unlit" draws it at full brightness, "backdrop" draws it behind everything else (scenery far
// away that must never cover the play), "mesh": "disc" draws a box as the round pane inside its
// x-y face. A sprite look gives the shape (SpriteArt.h names, lower case), the colour, for "pane"
// and "disc" a round hole (x, y, radius in units of half the picture, y up), and for "word" the
// "text" it shows in bold letters (the id when none is given). "words" is an ordered list of word
// rules for the ids without a sprite look: an id that contains a rule's "word" (case-insensitive)
// gets the rule's "shape" and colour (a rounded rectangle, white, for what the rule leaves out);
// the first rule that matches wins, so the more particular words come first ("staroff" before
// "star"). A sprite look that leaves out the shape or the colour keeps its rule's. An id that no
// rule matches is a white rounded rectangle. "fog" sets the linear fog distances when the game's fog is on. Colours are
// "#RRGGBB", "#RRGGBBAA" or three or four numbers from 0 to 1 ([r, g, b] or [r, g, b, a]).
// Unknown keys are ignored; a broken file is reported and ignored (no looks, no rules).
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/backend/sdl/SpriteArt.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct MaterialLook {
    Color color = Color::white;
    std::string texture;
    Vector2 textureScale{1.0f, 1.0f};
    bool unlit = false;
    bool backdrop = false;  // drawn behind everything, the tube included
    bool disc = false;      // a box drawn as a flat round pane across its x-y face (glass in a ring)
};

class Looks {
public:
    // Replaces the looks with those of `json`; on an error (the message says what) keeps none.
    bool Load(std::string_view json, std::string& error);
    // Reads a file; a missing file is not an error (no looks).
    bool LoadFile(const std::string& path, std::string& error);

    const MaterialLook* Material(std::string_view name) const;
    // The picture of a sprite id: its look, else the word rules.
    SpriteArt Art(std::string_view id) const;
    bool HasSprite(std::string_view id) const;

    std::optional<float> fogStart, fogEnd;

private:
    std::map<std::string, MaterialLook, std::less<>> materials_;
    std::map<std::string, SpriteArt, std::less<>> sprites_;
    std::vector<WordRule> words_;
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine::sdl
