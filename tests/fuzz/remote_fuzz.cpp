// Remote values and the settings texts they carry: a fetch answer's body, one value read as each
// kind, the catalog source record, and the combo, fever, endless-mode and achievement texts.
#include "platform/cloud/RemoteConfig.h"
#include "play/AchievementTable.h"
#include "play/ScoringRules.h"
#include "services/AdHelper.h"
#include "services/RemoteConfigController.h"
#include "tests/fuzz/FuzzInput.h"

// Part of the input selects one parser and the rest becomes its text, so one corpus can reach
// every target. Parsed results are dropped: an input fails only by crashing or tripping a
// sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::Input rest{nullptr, 0};
    // Pick has to run before rest.text(), because rest starts as a null, empty input and is filled
    // here.
    const std::size_t target = fuzz::Input{data, size}.Pick(7, rest);
    const std::string_view text = rest.text();
    switch (target) {
        case 0:
            if (auto values = platform::cloud::RemoteConfig::ParseAnswer(text)) {
                for (const auto& [key, value] : *values) {
                    const platform::cloud::ConfigValue read{platform::cloud::ValueSource::Remote, value};
                    RemoteConfigController::RemoteInt(read);
                }
            }
            break;
        case 1: {
            // The whole text becomes one value, so the number and boolean readers get input that
            // need not first parse as an answer, as in case 0.
            const platform::cloud::ConfigValue read{platform::cloud::ValueSource::Remote, std::string(text)};
            read.DoubleValue();
            read.LongValue();
            read.BooleanValue();
            RemoteConfigController::RemoteInt(read);
            break;
        }
        case 2: RemoteConfigController::AcceptQsmConfig(std::string(text)); break;
        case 3: scoring::ParseComboRewardConfig(text); break;
        case 4: scoring::ParseFeverModeConfig(text); break;
        case 5: {
            // Fresh values for each input keep one text's settings out of the next, so a failing
            // input can be replayed alone.
            Melvaran::Utils::EnlessModeValues values;
            Melvaran::Utils::ApplyEnlessModeText(text, values);
            break;
        }
        default: {
            std::vector<std::string> problems;
            achievements::AchievementTable::Parse(text, &problems);
            break;
        }
    }
    return 0;
}
