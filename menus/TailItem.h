// menus/TailItem.h — one trail card of the shop's trail tab.
//
// A ball card without rarity, lock count or ability text: it shows a trail, is bought for gems or
// won with a rewarded advertisement, and makes its trail the current one (TrailCurrent). Trails do
// not count towards "BallUnlock".
// Main thread only.
#pragma once

#include "data/DataTrail.h"
#include "menus/BallItem.h"

class TailItem : public BallItem {
public:
    static constexpr const char* kWatchAdsTail = "Watch ads to receive Tail";

    // Fills the card from trail ownership record `record` and its definition. A record naming no
    // trail definition is logged and leaves the card as it was.
    void LoadState(const DataTrail& record);

    void Unselect() override;
    void SelectItem() override;
    void VideoADS() override;
    void ByGem() override;
    void ItemSelected() override;
    void UnSelected() override;
    void OnComplete() override;
    void OnFails() override;

protected:
    bool Owned() const override;
    void SetOwned() override;
    bool CountsTowardsBallUnlock() const override { return false; }
};
