// engine/QualitySettings.h — the quality level the renderer draws at.
//
// Levels run from 0 (lowest) to kLevelCount - 1 (highest, the default). A level outside that range
// is clamped. The SDL renderer may read the level to skip costly effects; headless, it is only
// state. Main thread only.
#pragma once

namespace engine {

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;

    static int GetQualityLevel() { return level_; }
    // applyExpensiveChanges: whether changes that need a renderer rebuild are made now.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true) {
        level_ = index < 0 ? 0 : (index >= kLevelCount ? kLevelCount - 1 : index);
        lastApplyExpensive_ = applyExpensiveChanges;
    }
    static bool lastApplyExpensiveChanges() { return lastApplyExpensive_; }

private:
    static inline int level_ = kLevelCount - 1;
    static inline bool lastApplyExpensive_ = true;
};

}  // namespace engine
