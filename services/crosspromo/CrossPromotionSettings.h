// services/crosspromo/CrossPromotionSettings.h — the cross-promotion client's secret key.
//
// The app's secret key at the promotion service is a build setting (GATEBEAT_KEY_CPRO, default
// empty, never committed) that a run may replace with SetSecretKey. Scenes that place the client
// hand it to the helper's per-platform key fields. It is never logged.
// Main thread only.
#pragma once

#include <string>

namespace Melvaran::CrossPromotion {

class CrossPromotionSettings {
public:
    static const std::string& SecretKey();
    static void SetSecretKey(std::string key);
};

}  // namespace Melvaran::CrossPromotion
