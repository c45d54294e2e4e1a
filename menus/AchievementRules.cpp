/*
 * Converts table rows into panel rows, stored keys into row states and states into what a row
 * draws, and pays out claims. BuildRows fixes each id as the table position, and ReadRowState and
 * PayOnce form their keys from such an id. LookOf and ProgressFill work on values alone, while
 * PayOnce changes both PlayerPrefs and the running database.
 */
#include "menus/AchievementRules.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "play/AchievementTable.h"
#include "play/ScoringRules.h"

using engine::PlayerPrefs;

namespace achievementrules {

std::vector<RowSpec> BuildRows(const achievements::AchievementTable& table, int catalogSize, int iconCount) {
    std::vector<RowSpec> rows;
    for (int position = 0; position < table.size(); ++position) {
        const achievements::AchievementRow* row = table.Row(position);
        // A skipped row leaves a gap in the ids: if position 2 does not read, they run 0, 1, 3.
        if (row == nullptr) continue;
        RowSpec spec;
        spec.id = position;
        spec.number = row->number;
        spec.description = row->description;
        spec.pointtofinish = table.Target(position, catalogSize).value_or(0);
        spec.rewardvalue = row->reward;
        // With 5 icons, 4 stays 4, while 5 and -1 become 0. With no icons the result is also 0, so
        // a caller must check for an empty list before indexing.
        spec.icon = row->icon >= 0 && row->icon < iconCount ? row->icon : 0;
        if (row->number != position)
            engine::Debug::LogWarning("achievement row " + std::to_string(position) + " is numbered " +
                                      std::to_string(row->number) + "; it is kept under its position");
        rows.push_back(std::move(spec));
    }
    return rows;
}

RowState ReadRowState(int id) {
    RowState state;
    state.currentpoint = PlayerPrefs::GetInt(achievements::ProcessKey(id), 0);
    state.unlocked = PlayerPrefs::GetInt(achievements::UnlockKey(id), 0) == 1;
    // An absent key counts as unclaimed, so shownoti is true even for a locked row. That is why
    // LookOf also requires `unlocked` before it offers a claim.
    state.shownoti = PlayerPrefs::GetInt(achievements::ClaimKey(id), 0) != 1;
    return state;
}

float ProgressFill(int currentpoint, int pointtofinish, bool unlocked) {
    if (pointtofinish <= 0) return unlocked ? 1.0f : 0.0f;
    const float fill = static_cast<float>(currentpoint) / static_cast<float>(pointtofinish);
    // For a goal of 10, -2 points give 0, 3 give 0.3, and 12 are cut to 1 by the next line.
    if (!(fill >= 0.0f)) return 0.0f;
    return fill > 1.0f ? 1.0f : fill;
}

RowLook LookOf(const RowState& state, int pointtofinish) {
    RowLook look;
    look.claimable = state.unlocked && state.shownoti;
    look.claimedLook = state.unlocked && !state.shownoti;
    look.inProgressLook = !state.unlocked;
    look.bar = state.unlocked ? 0 : 1;
    look.fill = ProgressFill(state.currentpoint, pointtofinish, state.unlocked);
    return look;
}

std::string PopupRewardText(int reward) { return "You get <color=#19CFFF> +" + std::to_string(reward) + " </color>"; }

bool PayOnce(int id, int reward) {
    const std::string claimKey = achievements::ClaimKey(id);
    if (PlayerPrefs::GetInt(claimKey, 0) == 1) return false;
    database* store = database::Instance;
    if (store == nullptr) {
        // Marking it claimed here would lose the reward for good; it stays claimable instead.
        engine::Debug::LogError("achievement " + std::to_string(id) + ": no data store to pay " +
                                std::to_string(reward) + " gems into; the claim waits");
        return false;
    }
    PlayerPrefs::SetInt(claimKey, 1);
    store->dataConfig.diamond = scoring::SaturatingAdd(store->dataConfig.diamond, reward);
    store->SaveAll();
    return true;
}

}  // namespace achievementrules
