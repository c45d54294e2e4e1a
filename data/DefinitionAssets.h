// data/DefinitionAssets.h — the built-in ball, trail and theme definitions, in shop order.
//
// The data store copies these into `baseNV`, `baseTrail` and `baseTheme`. Guarantees, checked by
// the tests: each definition's index field equals its position; ball 0, trail 0 and theme 2 (the
// Normal style, the default theme) are owned from the start; there are no more trails than balls
// (a trail borrows its lock kind from the ball at its index); there is one theme per
// Data::GameStyle; and every rarity is present often enough that it can be unlocked by buying
// the balls below it.
#pragma once

#include <vector>

#include "data/BaseTrail.h"
#include "data/baseCharacter.h"
#include "data/baseTheme.h"

class DefinitionAssets {
public:
    static const std::vector<baseCharacter>& Balls();
    static const std::vector<BaseTrail>& Trails();
    static const std::vector<baseTheme>& Themes();
};
