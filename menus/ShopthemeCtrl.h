// menus/ShopthemeCtrl.h — the theme shop, a page of the home screen's shop panel.
//
// One card per saved theme record (card i for theme i), built the first time the page is shown;
// every showing previews the current theme again and shows the gem balance. A locked theme is
// bought for a fixed 500 gems with the unlock button. Making a theme current stores it
// (dataConfig.themecurrent and "stylegame") and has the home screen restyle itself.
//
// A saved current theme outside the theme list is repaired to 0 when the page is built.
// Main thread only.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class ThemeItem;

class ShopthemeCtrl : public engine::MonoBehaviour {
public:
    static inline ShopthemeCtrl* instance = nullptr;
    static constexpr const char* kUnlockThemesEvent = "unlock_themes ";

    std::vector<engine::Weak<ThemeItem>> ThemeStore;
    engine::Prefab themeitem;                     // the card template
    engine::Weak<ThemeItem> themecurent;          // the card last handled by the unlock button
    int themecurentID = 0;                        // the theme being previewed
    engine::Weak<engine::Transform> storeTheme;   // parent of the cards
    engine::Weak<engine::GameObject> unlockBtn;
    engine::Weak<engine::Text> moneytxt;
    engine::Weak<engine::Image> Bg;               // preview of the previewed theme's background
    engine::Weak<engine::Text> nametheme;

    // Builds the cards (once) and previews the current theme.
    void load();
    // Stores theme x as "stylegame" and restyles the menu.
    void exeTheme(int x);
    ThemeItem* GetThemeitem(int index) const;
    // The unlock button: 500 gems for the previewed theme.
    void unlocktheme();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool built_ = false;
};
