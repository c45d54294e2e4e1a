// console/LoggerConfig.h — a scene component that sets the structured logger (GMLogger.h).
//
// When created it sets the logger's format flags, date format and filter lists; after every frame
// (LateUpdate) it copies its five level switches and the stack-trace switch, so a change made to
// the component applies from the next frame. With the records' defaults the format narrows to the
// sender alone. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "console/GMLogger.h"
#include "engine/Behaviour.h"

namespace Tarq::GMConsole {

struct LogFormatConfig {
    std::string dateTimeFormat = "dd/MM/yy hh:mm";
    bool sender = true;
    bool datetime = false;
    bool type = false;

    // The LogFormat flags these switches make.
    int format() const {
        return (sender ? LogFormat::Sender : 0) | (datetime ? LogFormat::DateTime : 0) | (type ? LogFormat::Type : 0);
    }
    friend bool operator==(const LogFormatConfig&, const LogFormatConfig&) = default;
};

struct LogTypeConfig {
    bool debugEnabled = true;
    bool infoEnabled = true;
    bool warnEnabled = true;
    bool errorEnabled = true;
    bool fatalEnabled = true;
    friend bool operator==(const LogTypeConfig&, const LogTypeConfig&) = default;
};

class LoggerConfig : public engine::MonoBehaviour {
public:
    LogTypeConfig logTypes;
    LogFormatConfig logFormat;
    bool stackTrace = false;
    std::vector<std::string> includeFilters;
    std::vector<std::string> excludeFilters;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Tarq::GMConsole
