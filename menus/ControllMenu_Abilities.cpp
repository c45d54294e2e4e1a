// The current ball's ability values on the menu controller: forwards to its run session.
#include "menus/ControllMenu.h"

void ControllMenu::getdefautAbi() { run.ResetAbilities(); }

void ControllMenu::CurrentEffect(baseCharacter::bonuseffect value) { run.SetEffect(value); }

void ControllMenu::ApplyCurrentBall() { run.ApplyCurrentBall(); }

scoring::BallAbility ControllMenu::Abilities() const { return run.ability; }
