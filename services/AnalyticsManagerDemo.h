// services/AnalyticsManagerDemo.h — a developer panel that sends test events through each road of
// the analytics front. Not on any game road; its buttons call these methods.
#pragma once

#include "engine/Behaviour.h"
#include "services/AnalyticTypes.h"

class AnalyticsManagerDemo : public engine::MonoBehaviour {
public:
    // The test events of the single-sink buttons and the one-parameter button.
    static constexpr const char* kSendEngine = "LogEventSendEngine";
    static constexpr const char* kSendCloud = "LogEventSendCloud";
    static constexpr const char* kSendAttribution = "LogEventSendAttribution";
    static constexpr const char* kSendSocial = "LogEventSendSocial";
    static constexpr const char* kOneParam = "LogEventOneParam";

    AnalyticParams allParamsDics;  // reused by OnClickAllParams

    void OnClickSendAll();
    void OnClickSendEngine();
    void OnClickSendCloud();
    void OnClickSendAttribution();
    void OnClickSendSocial();
    void OnClickNoParams();
    void OnClickOneParam();
    void OnClickAllParams();
    void OnClickBack();
};
