// The current ball's ability values on the menu controller.
#include "data/database.h"
#include "menus/ControllMenu.h"

void ControllMenu::getdefautAbi() {
    const scoring::BallAbility neutral;
    changegreat = neutral.changegreat;
    bonusrevive = neutral.bonusrevive;
    descreasepointtoactivefever = neutral.descreasepointtoactivefever;
    freerevive = neutral.freerevive;
    increasechangeofperfect = neutral.increasechangeofperfect;
    bonustimefever = neutral.bonustimefever;
    increasechangeofgoingplatform = neutral.increasechangeofgoingplatform;
    diamonbonus = neutral.diamonbonus;
    multiplescore = neutral.multiplescore;
    multipleperfectscore = neutral.multipleperfectscore;
}

void ControllMenu::CurrentEffect(baseCharacter::bonuseffect value) {
    effectbonus = value;
    const scoring::BallAbility a = scoring::AbilityFor(value, abilityrankresult);
    changegreat = a.changegreat;
    bonusrevive = a.bonusrevive;
    descreasepointtoactivefever = a.descreasepointtoactivefever;
    freerevive = a.freerevive;
    increasechangeofperfect = a.increasechangeofperfect;
    bonustimefever = a.bonustimefever;
    increasechangeofgoingplatform = a.increasechangeofgoingplatform;
    diamonbonus = a.diamonbonus;
    multiplescore = a.multiplescore;
    multipleperfectscore = a.multipleperfectscore;
}

void ControllMenu::ApplyCurrentBall() {
    const database* db = database::Instance;
    if (db == nullptr || db->baseNV.empty()) {
        getdefautAbi();
        return;
    }
    int index = db->dataConfig.CharacterCurrent;
    if (index < 0 || index >= static_cast<int>(db->baseNV.size())) index = 0;
    const baseCharacter& ball = db->baseNV[static_cast<std::size_t>(index)];
    CurrentAbilityrankResult(ball.Rarity);
    CurrentEffect(ball.EffectSkin);
}

scoring::BallAbility ControllMenu::Abilities() const {
    scoring::BallAbility a;
    a.changegreat = changegreat;
    a.bonusrevive = bonusrevive;
    a.descreasepointtoactivefever = descreasepointtoactivefever;
    a.freerevive = freerevive;
    a.increasechangeofperfect = increasechangeofperfect;
    a.bonustimefever = bonustimefever;
    a.increasechangeofgoingplatform = increasechangeofgoingplatform;
    a.diamonbonus = diamonbonus;
    a.multiplescore = multiplescore;
    a.multipleperfectscore = multipleperfectscore;
    return a;
}
