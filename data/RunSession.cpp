// The run session's ball abilities, read from the data store's current ball.
#include "data/RunSession.h"

#include <cstddef>

#include "data/database.h"

void RunSession::ApplyCurrentBall() {
    const database* db = database::Instance;
    if (db == nullptr || db->baseNV.empty()) {
        ResetAbilities();
        return;
    }
    int index = db->dataConfig.CharacterCurrent;
    if (index < 0 || index >= static_cast<int>(db->baseNV.size())) index = 0;
    const baseCharacter& ball = db->baseNV[static_cast<std::size_t>(index)];
    rank = ball.Rarity;
    SetEffect(ball.EffectSkin);
}
