// play/SuggestCard.h — the suggested-song card of the result screen, as the result screen sees it.
//
// The card itself (its song, gift, unlock and play buttons) belongs to the menus; the game sets
// `SuggestCard::build` when it registers its scenes, and the result panel's builder calls it. With
// no builder the result screen has no card, and the suggestion is still chosen (SongSuggest).
#pragma once

#include <functional>
#include <string>

#include "engine/Weak.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct SuggestCard {
    // What the card asks of the result screen.
    struct Hooks {
        std::function<void(const std::string&)> SetMessage;  // the toast
        std::function<void()> ShowGiftGem;                   // the gem badge after the gift
        std::function<void(int)> PlaySong;                   // loads and starts catalog song i
        std::function<void()> faderankimg;                   // the run's rank picture fades
    };

    engine::Weak<engine::GameObject> object;  // the card's root
    // Sets the card up for a run: the gift offered, and the song part showing catalog song `song`,
    // or hidden for -1.
    std::function<void(int song)> show;

    // Builds a card under `parent`; empty until the game sets it.
    static inline std::function<SuggestCard(engine::Transform* parent, Hooks hooks)> build;
};
