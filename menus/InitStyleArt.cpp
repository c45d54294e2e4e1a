/*
 * Chooses one sprite from a list by a stored number, once at start and again when the home screen
 * runs the callback registered there.
 */
#include "menus/InitStyleArt.h"

#include <climits>
#include <optional>

#include "data/Data.h"
#include "engine/PlayerPrefs.h"
#include "engine/Weak.h"
#include "engine/ui/Image.h"
#include "menus/ControllMenu.h"
#include "menus/ShopRules.h"

int InitStyleArt::StyleIndex() const {
    std::optional<int> stored;
    if (engine::PlayerPrefs::HasKey(Data::themeDefaultName)) {
        // A value of the wrong type reads as absent.
        const int value = engine::PlayerPrefs::GetInt(Data::themeDefaultName, INT_MIN);
        if (value != INT_MIN) stored = value;
    }
    return shoprules::ArtStyleFor(stored, static_cast<int>(ArtStyles.size()));
}

void InitStyleArt::UpdateArt() {
    // An empty list must stop here, since indexing it would be out of range.
    if (!My_Im || ArtStyles.empty()) return;
    My_Im->sprite = ArtStyles[static_cast<std::size_t>(StyleIndex())];
}

void InitStyleArt::Start() {
    UpdateArt();
    if (ControllMenu* menu = ControllMenu::Instance) {
        // The callback holds a weak handle, so if it outlives this component it finds null and
        // does nothing.
        engine::Weak<InitStyleArt> self(this);
        menu->AddItem(this, [self] {
            if (InitStyleArt* art = self.get()) art->UpdateArt();
        });
    }
}
