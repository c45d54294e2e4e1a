/*
 * Implements the built-in commands and describes them to the registry. ConsoleTypeInfo pairs each
 * typed name with a member function; the registry converts the arguments, calls the function and
 * gets back the text to show. The ad commands go through Front, so without an ad front they end in
 * an exception instead of a reply. The object holds no data of its own: the commands act on engine
 * settings, the ad front and the scenes.
 */
#include "console/GMCommand.h"

#include <stdexcept>

#include "console/ConsoleCommands.h"
#include "console/ConsoleScenes.h"
#include "startup/GameInitialManager.h"
#include "engine/Object.h"
#include "engine/QualitySettings.h"
#include "engine/Time.h"
#include "services/AdHelper.h"
#include "services/UserPropertiesTracker.h"

namespace Tarq::GMConsole {
namespace {

using Melvaran::Utils::AdHelper;

// Looks the front up on every call and never returns null, so callers can use the reference
// without a check.
AdHelper& Front() {
    AdHelper* front = AdHelper::Instance();
    if (front == nullptr) throw std::runtime_error("GMCommand: there is no ad front in the scene");
    return *front;
}

// An interstitial freezes the game; whatever happens to it, the game runs on afterwards.
void BackToFullSpeed() { engine::Time::timeScale = 1.0f; }

}  // namespace

GMLogger& GMCommand::log() {
    static GMLogger logger = GMLogger::GetLogger("GMCommand");
    return logger;
}

std::string GMCommand::Help() { return ConsoleCommands::GetAllCommandHelps(); }

std::string GMCommand::Help(const std::string& command) { return ConsoleCommands::GetCommandHelp(command); }

std::string GMCommand::Quality(std::int32_t level) {
    engine::QualitySettings::SetQualityLevel(level, true);
    // The level is read back from the engine, so the reply tells what is in force, not what was
    // typed.
    return "Quality now set to: " + CheckQuality();
}

std::string GMCommand::CheckQuality() {
    const int level = engine::QualitySettings::GetQualityLevel();
    // An index outside the name table gives an empty name instead of reading past the array: level
    // 1 reads "Low (1)", level 6 would read " (6)".
    const char* name = level >= 0 && level < static_cast<int>(kQualityNames.size()) ? kQualityNames[level] : "";
    return std::string(name) + " (" + std::to_string(level) + ")";
}

std::string GMCommand::InitAds() {
    AdHelper& front = Front();
    GameInitialManager* startUp = engine::Object::FindObjectOfType<GameInitialManager>();
    // A missing start-up component and settings that were not read end alike, in the exception
    // below, before Initialize is called.
    const InitialSettingData* settings = startUp ? startUp->InitSettingData() : nullptr;
    if (settings == nullptr) throw std::runtime_error("GMCommand: the start-up settings were not read; the ad front has no key");
    front.Initialize(settings->mediation_android_key, UserPropertiesTracker::instance);
    return "Call Open Ads initialized";
}

std::string GMCommand::AdsFull() {
    // The same function serves both callbacks, so the time scale is restored whichever of the two
    // runs. The reply is a fixed text and says nothing about the outcome.
    Front().ShowInterstitial(&BackToFullSpeed, &BackToFullSpeed, Melvaran::Utils::ClickShowAdsType::IntertitialAds);
    return "Call Open Ads Full";
}

std::string GMCommand::AdsReward() {
    Front().ShowRewardVideo(Melvaran::Utils::RewardType::Ruby, [] {}, [] {});
    return "Call Open Ads reward";
}

std::string GMCommand::AdsBanner() {
    Front().ShowBannerAds(Melvaran::Utils::RewardType::Ruby, AdsBannerPosition::BOTTOM, [] {}, [] {});
    return "Call Open Ads Banner";
}

std::string GMCommand::DemoScene() {
    // A false result is reported as the screen being open already, not as an error.
    return OpenDeveloperScreen(kDemoSceneName) ? std::string("Opened ") + kDemoSceneName : std::string(kDemoSceneName) + " is open already";
}

std::string GMCommand::TestScene() {
    return OpenDeveloperScreen(kTestSceneName) ? std::string("Opened ") + kTestSceneName : std::string(kTestSceneName) + " is open already";
}

// The description is built once and keeps its address, which matters because a ProviderRef stores
// a pointer to it. Help is overloaded, so its first entry picks the form without parameters by a
// cast and the second spells out its parameter type; the other signatures are deduced. A new
// command needs an entry here to be reachable by name.
const ConsoleType& GMCommand::ConsoleTypeInfo() {
    static const ConsoleType type = ConsoleTypeBuilder<GMCommand>("GMCommand")
                                        .Method<std::string>("Help", static_cast<std::string (GMCommand::*)()>(&GMCommand::Help))
                                        .Method<std::string, const std::string&>("Help", &GMCommand::Help, {"command"})
                                        .Method("Quality", &GMCommand::Quality, {"level"})
                                        .Method("CheckQuality", &GMCommand::CheckQuality)
                                        .Method("InitAds", &GMCommand::InitAds)
                                        .Method("AdsFull", &GMCommand::AdsFull)
                                        .Method("AdsReward", &GMCommand::AdsReward)
                                        .Method("AdsBanner", &GMCommand::AdsBanner)
                                        .Method("DemoScene", &GMCommand::DemoScene)
                                        .Method("TestScene", &GMCommand::TestScene)
                                        .Build();
    return type;
}

}  // namespace Tarq::GMConsole
