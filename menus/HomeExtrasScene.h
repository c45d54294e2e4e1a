// menus/HomeExtrasScene.h — the achievements, settings and rating pieces of the home screen,
// built in code.
//
// BuildHomeExtras adds, under the home screen's canvas object `home`:
//
//   AchievementButton            opens the achievements panel; Dot (the notification dot) / Count
//   SettingButton                opens the settings panel
//   Speaker                      the speaker picture (Cone) and its turning ring (Ring, the
//                                visualiser AudioSourceGetSpectrumData)
//   Achievements                 AchievementManager; Panel (Box: Title, Gems/Value with Gems/Icon
//                                where gems land, Close, List/Viewport/Content with one Row per
//                                achievement), Points (the flying gems)
//   PanelSetting                 settingController; Box: Sound, Quality, Rate, PrivacyLink, Close
//   PanelRate                    starControl; Box: Stars/Star1..Star5, Submit, ThankPop (OkButton),
//                                FeedBack, Close
//
// and, under the menu's root `vornell`, a canvas above the home screen and play:
//
//   Notice                       notificationController + its animator; SafeArea (ChangeSaveArea)
//                                / Noti (Descript, Reward, Gem, ClaimButton, Effect)
//
// A row (from the row template) is: Frame picture with Logo, Description, Progress (Fill,
// Current, Finish), Claim (button, Reward), Locked (Reward), Claimed, and Z where its gem starts.
#pragma once

namespace engine {
class Transform;
}
class ControllMenu;

namespace homescene {

void BuildHomeExtras(ControllMenu& menu, engine::Transform* home, engine::Transform* vornell);

}  // namespace homescene
