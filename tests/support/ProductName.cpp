// Linked into every test executable (not into the support library): the tests run under the
// game's name, as the app does, so the engine's folders and its assets variable are the game's.
#include "engine/Application.h"

namespace {

const bool kNamed = [] {
    engine::Application::SetProductName(GATEBEAT_PRODUCT_NAME);
    return true;
}();

}  // namespace
