// menus/BallItem.h — one ball card, in the ball shop's list and in the song mode panel's picker.
//
// A card shows one ball: its picture, its rarity (colour and text) and three marks: `_Select`
// (the ball being browsed), `_Selected` (the current ball) and `_Lock` (not owned yet). It buys
// its ball for gems (ByGem) or wins it with a rewarded advertisement (VideoADS), and makes it the
// current ball (ItemSelected).
//
// Which list a tap belongs to: while the shop panel is open the card browses the shop
// (ShopBallControll), otherwise the mode panel's picker (SelectMode). Browsing changes only what
// is shown; the ball's abilities follow the current ball, so they change when a ball becomes
// current, not when it is looked at.
//
// "BallUnlock" counts the balls the player has bought or won; a ball already owned (bought
// through the other list meanwhile) is never counted twice.
//
// TailItem (a trail card) derives from this and overrides the virtual operations.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "data/DataNV.h"
#include "data/baseCharacter.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class BallItem : public engine::MonoBehaviour {
public:
    static constexpr const char* kWatchAdsBall = "Watch ads to receive ball";

    // ---- Fields, in the order the scene wires them ---------------------------------------------
    engine::Weak<engine::GameObject> _Select;    // browse mark
    engine::Weak<engine::GameObject> _Selected;  // current-ball mark
    engine::Weak<engine::Image> _ProfileIm;      // the ball's (or trail's) picture
    engine::Weak<engine::Image> rarityimg;       // coloured by rarity
    engine::Weak<engine::GameObject> _Lock;      // lock mark
    std::array<engine::Color, 6> colorrarity{};  // rarity colours, by rarity
    engine::Weak<engine::Text> raritytxt;
    int lockcount = 0;  // balls to own before this one can be bought (0 on trail cards)
    int _id = 0;        // ball (or trail) index
    int _Price = 0;     // gems
    std::string abilitystr;
    baseCharacter::rarity rarity = baseCharacter::rarity::common;

    BallItem();

    // ---- Properties ----------------------------------------------------------------------------
    int LockCount() const { return lockcount; }
    engine::GameObject* Select() const { return _Select.get(); }
    engine::GameObject* Selected() const { return _Selected.get(); }
    engine::Image* ProfileIm() const { return _ProfileIm.get(); }
    engine::GameObject* Lock() const { return _Lock.get(); }
    int Id() const { return _id; }
    int Price() const { return _Price; }
    void Price(int value) { _Price = value; }
    const std::string& StrAbility() const { return abilitystr; }
    const std::array<engine::Color, 6>& col() const { return colorrarity; }

    // ---- Operations ----------------------------------------------------------------------------

    // Fills the card from ownership record `record` and the ball definition it names. A record
    // naming no ball definition is logged and leaves the card as it was.
    void LoadState(const DataNV& record);
    // Rarity colour, text and lock count; the ability text of the ball's effect at that rarity
    // (unchanged when the pairing has none).
    void getrarity();
    void getabilitydescription();

    // Hides the browse mark.
    virtual void Unselect();
    // A tap on the card.
    virtual void SelectItem();
    // Asks for a rewarded advertisement that wins the item.
    virtual void VideoADS();
    // Buys the item for its price.
    virtual void ByGem();
    // Makes the item the current one.
    virtual void ItemSelected();
    // Hides the current mark.
    virtual void UnSelected();

    // The advertisement's answers.
    virtual void OnComplete();
    virtual void OnFails();

    // Shows or hides one of the card's marks (a missing mark is skipped).
    static void Mark(const engine::Weak<engine::GameObject>& mark, bool shown);

protected:
    // The item is owned (its ownership record says so); false for an id without a record.
    virtual bool Owned() const;
    // Records ownership and hides the lock mark.
    virtual void SetOwned();
    // Ball cards count "BallUnlock"; trail cards do not.
    virtual bool CountsTowardsBallUnlock() const { return true; }
    // Shared end of a purchase and of a won advertisement: owned, the shop's button shows
    // Selected, the item becomes current. Returns false when it was owned already.
    bool Acquire();
    void ClickSound() const;
    // The abilities of the (new) current ball take effect.
    static void ApplyCurrentBall();
};
