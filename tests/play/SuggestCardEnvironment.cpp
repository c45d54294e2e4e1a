// The play tests build the result screen with the menus' suggested-song card, as the game does.
#include <gtest/gtest.h>

#include "menus/ShopScene.h"

namespace {

class SuggestCardEnvironment : public ::testing::Environment {
public:
    void SetUp() override { shopscene::RegisterSuggestCard(); }
};

[[maybe_unused]] ::testing::Environment* const kSuggestCard =
    ::testing::AddGlobalTestEnvironment(new SuggestCardEnvironment);

}  // namespace
