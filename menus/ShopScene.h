// menus/ShopScene.h — the song mode panel, the ball and trail shop, the theme shop and the
// suggested-song card, built in code.
//
// BuildShopScreens(menu) is the home scene's one call (after BuildHomeScene has made the home
// screen); it adds:
//
//   Vornell/Home/SelectModePanel          the song mode panel (SelectMode), hidden; below the
//                                         Panels so the reward panel can open over it
//       Box/SongName, ScoreNormal, ScoreEndless, RankIcon, Art (InitStyleArt)
//       Box/PlayButton, GemButton (Price), AdsButton, EndlessButton, EndlessLocked, Close
//       Box/Picker/Viewport/Content       the ball cards (ControllMenu::Balllist)
//       Box/Ability, SelectButton (Price), Ranklock (Text)
//   .../Panels/PanelShop/Box/Page1/BallShop   the ball and trail shop (ShopBallControll)
//       TabBalls (Mark), TabTrails (Mark), BallDemo/Ball0..N, TailsDemo/Trail, Ability,
//       Shadow, MainButton (Price), Ranklock (Text), ScrollBall/Viewport/Content,
//       ScrollTail/Viewport/Content
//   .../Panels/PanelShop/Box/Page2/ThemeShop  the theme shop (ShopthemeCtrl)
//       Gems, Preview (Name), Cards (Theme0..6), UnlockButton
//   Vornell/Popup/PanelOutOf               its OK button closes through OutGems
//
// and points the home screen at them: the mode panel and its card template, the shop's and the
// picker's ball re-selection (ControllMenu::peers), the theme shop button and the shop's third tab
// ("Themes"). Card paths: ".../Content/Ball3" with children Profile, Rarity (Text), Select,
// Selected, Lock.
//
// BuildSuggestCard(parent, hooks) makes the result screen's suggested-song card "SuggestItem":
// Song (Name, CD, UnlockCtn (Hint, GemButton (Cost), AdsButton), Star, PlayButton, LikeButton
// (Heart)) and Gift (AdsGem, Finish).
#pragma once

#include "engine/Object.h"
#include "menus/SuggestItem.h"

namespace engine {
class Transform;
}
class ControllMenu;
class SelectMode;
class ShopBallControll;
class ShopthemeCtrl;
class OutGems;

namespace shopscene {

// Card templates: a ball card, a trail card (TailItem) and a theme card.
engine::GameObject* BallCard(engine::Transform* parent);
engine::GameObject* TrailCard(engine::Transform* parent);
engine::GameObject* ThemeCard(engine::Transform* parent);

// The pieces, for tests that build only one of them. `home` is the home screen's canvas object,
// `page` a page of the shop panel (stretched over it).
SelectMode* BuildSelectModePanel(ControllMenu& menu, engine::Transform* home);
ShopBallControll* BuildBallShop(engine::Transform* page);
ShopthemeCtrl* BuildThemeShop(ControllMenu& menu, engine::Transform* page);
OutGems* AttachOutGems(ControllMenu& menu);

// Everything above, into the home scene; logged and skipped piece by piece when the home screen
// lacks the place it goes.
void BuildShopScreens(ControllMenu& menu);

SuggestItem* BuildSuggestCard(engine::Transform* parent, SuggestItem::ResultScreen hooks);
// The card as the result screen sees it (play/SuggestCard.h); RegisterSuggestCard makes it the
// result screen's card builder.
SuggestCard SuggestCardFor(engine::Transform* parent, SuggestCard::Hooks hooks);
void RegisterSuggestCard();

}  // namespace shopscene
