/*
 * Sends fixed test events into AnalyticService by two ways. The engine, cloud and attribution
 * buttons call their sink method directly; the other sending buttons go through LogEvent and its
 * routing table. The service must exist before a button is pressed.
 */
#include "services/AnalyticsManagerDemo.h"

#include "engine/GameObject.h"
#include "services/AnalyticService.h"

namespace {

// Spelled as std::string because a bare literal can select the variant's bool under older library
// rules.
AnalyticParams Success() { return AnalyticParams{{"Value", std::string("success")}}; }

}  // namespace

void AnalyticsManagerDemo::OnClickSendAll() {
    AnalyticService::Instance()->LogEvent("LogEventSendAll", Success(), ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AnalyticsManagerDemo::OnClickSendEngine() {
    AnalyticService* analytics = AnalyticService::Instance();
    // The direct call bypasses LogEvent, so the master switch is tested here and testObserver does
    // not see the event.
    if (analytics->isEnableAnalytics) analytics->EngineLogEvent(kSendEngine, Success());
}

void AnalyticsManagerDemo::OnClickSendCloud() {
    AnalyticService* analytics = AnalyticService::Instance();
    if (analytics->isEnableAnalytics) analytics->CloudLogEvent(kSendCloud, Success());
}

void AnalyticsManagerDemo::OnClickSendAttribution() {
    AnalyticService* analytics = AnalyticService::Instance();
    if (analytics->isEnableAnalytics) analytics->AttributionLogEvent(kSendAttribution, Success());
}

void AnalyticsManagerDemo::OnClickSendSocial() {
    // By the routing table SOCIAL reaches engine, cloud and attribution.
    AnalyticService::Instance()->LogEvent(kSendSocial, Success(), ANALYTIC_MODULE::SOCIAL);
}

void AnalyticsManagerDemo::OnClickNoParams() {
    AnalyticService::Instance()->LogEvent("LogEventNoParams", std::nullopt, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AnalyticsManagerDemo::OnClickOneParam() {
    AnalyticService::Instance()->LogEvent(kOneParam, Success(), ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AnalyticsManagerDemo::OnClickAllParams() {
    allParamsDics.Clear();
    allParamsDics.Set("IsTest", std::string("Success"));
    allParamsDics.Set("Params", int32_t{1});
    // LogEvent takes its parameters by value, so the member can be refilled on the next press.
    AnalyticService::Instance()->LogEvent("LogEventAllParams", allParamsDics, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AnalyticsManagerDemo::OnClickBack() { gameObject()->SetActive(false); }
