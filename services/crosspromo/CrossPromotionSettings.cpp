/*
 * Keeps one key string, filled from the build macro on first use; a reference from SecretKey also
 * shows what SetSecretKey stores later.
 */
#include "services/crosspromo/CrossPromotionSettings.h"

#include <utility>

#ifndef GATEBEAT_KEY_CPRO
#define GATEBEAT_KEY_CPRO ""
#endif

namespace Melvaran::CrossPromotion {
namespace {

std::string& Key() {
    static std::string key = GATEBEAT_KEY_CPRO;
    return key;
}

}  // namespace

const std::string& CrossPromotionSettings::SecretKey() { return Key(); }
void CrossPromotionSettings::SetSecretKey(std::string key) { Key() = std::move(key); }

}  // namespace Melvaran::CrossPromotion
