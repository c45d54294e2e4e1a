// tests/support/WordSymbols.h — which pictures take a symbol from a word in their id.
//
// A sprite id without a look of its own (no "sprites" entry in the looks file, no PNG under
// assets/Sprites/) is drawn by the first word rule its id contains. Where that rule gives a symbol
// (an arrow, a cross, a play mark, a gate pane, a word...) the word must mean it, or a tab's backing
// turns into a back arrow and a grade label into a gate. `ExpectWordSymbolsMeant` collects those
// ids and compares them with the table of what each stands for: an id missing from the table, a
// wrong symbol, and a table entry no longer drawn from its name all fail.
// Links engine_sdl (the looks). Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/Looks.h"

namespace gatebeat::test {

// The ids of `ids` (empty ones skipped) that take a symbol shape from a word of their name.
inline std::map<std::string, engine::sdl::ArtShape> WordSymbols(const engine::sdl::Looks& looks,
                                                                const std::vector<std::string>& ids,
                                                                const std::string& spritesFolder) {
    using engine::sdl::ArtShape;
    std::map<std::string, ArtShape> symbols;
    for (const std::string& id : ids) {
        if (id.empty() || looks.HasSprite(id) || std::filesystem::exists(spritesFolder + "/" + id + ".png")) continue;
        switch (const ArtShape shape = looks.Art(id).shape) {
            case ArtShape::Star: case ArtShape::Diamond: case ArtShape::Heart: case ArtShape::Play:
            case ArtShape::Pause: case ArtShape::Cross: case ArtShape::Check: case ArtShape::Arrow:
            case ArtShape::Pane: case ArtShape::Gift: case ArtShape::Word: case ArtShape::Folder:
                symbols[id] = shape;
                break;
            default: break;
        }
    }
    return symbols;
}

inline void ExpectWordSymbolsMeant(const engine::sdl::Looks& looks, const std::vector<std::string>& ids,
                                   const std::string& spritesFolder,
                                   const std::map<std::string, engine::sdl::ArtShape>& meant) {
    const auto symbols = WordSymbols(looks, ids, spritesFolder);
    for (const auto& [id, shape] : symbols) {
        const auto it = meant.find(id);
        if (it == meant.end()) ADD_FAILURE() << id << " takes symbol " << static_cast<int>(shape) << " from its name";
        else EXPECT_EQ(shape, it->second) << id;
    }
    for (const auto& [id, shape] : meant) EXPECT_TRUE(symbols.count(id)) << id << " is no longer drawn from its name";
}

}  // namespace gatebeat::test
