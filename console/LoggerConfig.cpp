/*
 * Copies the component's fields one way into GMLogger, so a level switched elsewhere is
 * overwritten at the next LateUpdate.
 */
#include "console/LoggerConfig.h"

namespace Tarq::GMConsole {

// Format and filters are copied here only; changing those fields later does not reach the logger.
void LoggerConfig::Awake() {
    GMLogger::logFormat(logFormat.format());
    GMLogger::dateTimeFormat(logFormat.dateTimeFormat);
    GMLogger::includeFilters(includeFilters);
    GMLogger::excludeFilters(excludeFilters);
}

void LoggerConfig::LateUpdate() {
    GMLogger::enabled(LogType::Debug, logTypes.debugEnabled);
    GMLogger::enabled(LogType::Info, logTypes.infoEnabled);
    GMLogger::enabled(LogType::Warn, logTypes.warnEnabled);
    GMLogger::enabled(LogType::Error, logTypes.errorEnabled);
    GMLogger::enabled(LogType::Fatal, logTypes.fatalEnabled);
    GMLogger::stackTrace(stackTrace);
}

}  // namespace Tarq::GMConsole
