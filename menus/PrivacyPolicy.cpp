/*
 * Opens the policy page and sets the link's scale as the pointer enters or leaves; without a
 * Policytxt the scaling is skipped.
 */
#include "menus/PrivacyPolicy.h"

#include "engine/Transform.h"
#include "menus/SettingsRules.h"
#include "platform/device/OpenUrl.h"

void PrivacyPolicy::Policy() { platform::OpenURL(settingsrules::PrivacyPolicyUrl()); }

void PrivacyPolicy::Enter() {
    if (Policytxt) Policytxt->localScale = {kOverScale, kOverScale, kOverScale};
}

void PrivacyPolicy::Exit() {
    if (Policytxt) Policytxt->localScale = {kAwayScale, kAwayScale, kAwayScale};
}
