// tests/play/ResultScreenFixture.h — the game's play scene with one note, ready to hand a run to
// the result screen: `Show` sets the run's sums and stars, wins and opens the result. The
// achievement table is fresh before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "play/AchievementTable.h"
#include "play/ResultGameControl.h"
#include "tests/play/GamePlaySceneFixture.h"

namespace playtest {

class ResultScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        achievements::AchievementTable::ResetForTests();
        f.emplace(std::vector<float>{100.0f});
        ctrl = f->ctrl;
    }
    void TearDown() override {
        f.reset();
        achievements::AchievementTable::ResetForTests();
    }

    // A won run with these sums, stars and gems, handed to the result screen.
    ResultGameControl* Show(int base, float perfect, float fever, int stars, int gems = 0) {
        ctrl->Score(base);
        ctrl->perfectscore = perfect;
        ctrl->feverscorebonus = fever;
        ctrl->Star(stars);
        ctrl->totalGem = gems;
        ctrl->IsState(Data::StateGame::Win);
        ctrl->SetResultGame();
        return ResultGameControl::Instance;
    }

    std::optional<GamePlaySceneFixture> f;
    InGameControl* ctrl = nullptr;
};

}  // namespace playtest
