// console/GMCommand.h — the console's built-in commands.
//
//   help                 every command's help
//   help <command>       one command's help, or its not-found text
//   quality <level>      sets the graphics quality level: "Quality now set to: Low (1)"
//   checkquality         the current level's name and index: "Ultra (5)"
//   initads              starts the ad front with the settings' mediation key
//   adsfull              asks for an interstitial; when it closes or fails the game runs on at
//                        time scale 1
//   adsreward            asks for a rewarded video (its outcome does nothing)
//   adsbanner            shows a banner at the bottom
//   demoscene, testscene the developer screens (services demo, console test screen), opened
//                        over the running game
// A command that cannot do its job (no ad front in the scene, no settings) throws; the console
// window catches that and logs it at the exception level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/ConsoleType.h"
#include "console/GMLogger.h"

namespace Tarq::GMConsole {

class GMCommand {
public:
    // The names of the quality levels, lowest first.
    static constexpr std::array<const char*, 6> kQualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};

    static GMLogger& log();

    std::string Help();
    std::string Help(const std::string& command);
    std::string Quality(std::int32_t level);
    std::string CheckQuality();
    std::string InitAds();
    std::string AdsFull();
    std::string AdsReward();
    std::string AdsBanner();
    std::string DemoScene();
    std::string TestScene();

    static const ConsoleType& ConsoleTypeInfo();
};

}  // namespace Tarq::GMConsole
