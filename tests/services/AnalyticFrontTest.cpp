// The analytics front: parameter maps, value texts, module routing and the test observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AnalyticService.h"
#include "tests/support/Harness.h"

using gatebeat::test::Harness;

namespace {

// Tests the analytics front through its own types, without looking at what a back-end receives. A
// parameter map is built and read back for order, stored type and text, module numbers are turned
// into engine, cloud and attribution flags, and event names are cleaned. The last test listens
// through a static observer hook, which is handed the name, the optional map and the module of a
// call.
TEST(AnalyticParams, KeepOrderAndTypes) {
    AnalyticParams params{{"name song", "Intro"}, {"count", 3}, {"big", int64_t{1} << 40}, {"ratio", 0.5f}};
    params.Set("count", 4);  // replaced in place
    params.Set("flag", true);
    // Four initial entries plus "flag" make five: setting "count" again changes its value to 4 and
    // leaves it at index 1.
    ASSERT_EQ(params.size(), 5u);
    const std::vector<std::string> keys{"name song", "count", "big", "ratio", "flag"};
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(params.entries()[i].first, keys[i]);
    // A text literal is a text, not a bool.
    EXPECT_TRUE(std::holds_alternative<std::string>(*params.Find("name song")));
    EXPECT_TRUE(std::holds_alternative<int32_t>(*params.Find("count")));
    EXPECT_TRUE(std::holds_alternative<int64_t>(*params.Find("big")));

    EXPECT_EQ(AnalyticValueText(*params.Find("count")), "4");
    // 1 << 40 is 1099511627776, too wide for 32 bits, so a cut to int32_t on the way would show
    // here.
    EXPECT_EQ(AnalyticValueText(*params.Find("big")), "1099511627776");
    EXPECT_EQ(AnalyticValueText(*params.Find("ratio")), "0.5");
    // The text must come from the float itself: widened to double first, 0.1f would show extra
    // digits, as in 0.10000000149.
    EXPECT_EQ(AnalyticValueText(AnalyticValue{0.1f}), "0.1");
    EXPECT_EQ(AnalyticValueText(*params.Find("flag")), "True");
    EXPECT_EQ(AnalyticValueText(AnalyticValue{false}), "False");
    EXPECT_EQ(params.Find("missing"), nullptr);
}

TEST(AnalyticService, RoutesEachModuleToItsSinks) {
    struct Case {
        int module;
        bool engine, cloud, attribution;
    };
    const Case cases[] = {
        {0, true, true, true},   {1, true, false, false},  {2, false, true, false}, {3, false, false, true},
        {4, true, true, true},   {5, true, true, false},   {6, true, false, true},  {7, false, false, false},
        {8, true, true, true},   {9, true, false, true},   {10, true, true, false}, {11, true, true, false},
        {12, true, true, true},  {-1, true, true, true},
    };
    for (const Case& c : cases) {
        // The cast lets the table include -1, which routes to all three sinks, while 7 routes to
        // none.
        const auto route = AnalyticService::RouteOf(static_cast<ANALYTIC_MODULE>(c.module));
        EXPECT_EQ(route.engine, c.engine) << c.module;
        EXPECT_EQ(route.cloud, c.cloud) << c.module;
        EXPECT_EQ(route.attribution, c.attribution) << c.module;
    }
    EXPECT_EQ(AnalyticService::ValidateEventName("unlock_themes "), "unlock_themes_");
    EXPECT_EQ(AnalyticService::ValidateEventName("a-b c"), "a_b_c");
}

TEST(AnalyticService, TheObserverSeesEveryCallAsPassed) {
    Harness h;
    std::vector<std::string> seen;
    AnalyticService::testObserver = [&](const std::string& name, const std::optional<AnalyticParams>& params,
                                        ANALYTIC_MODULE type) {
        // Packs a call into one string: name, "+" and the entry count when a map was passed, then
        // "@" and the module number, as in "lv_up_5+1@3".
        seen.push_back(name + (params ? "+" + std::to_string(params->size()) : "") + "@" +
                       std::to_string(static_cast<int>(type)));
    };
    AnalyticService* analytics = AnalyticService::Instance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->gameObject()->name, "[@AnalyticService]");
    analytics->LogEvent("open_game", std::nullopt, ANALYTIC_MODULE::CLOUD);
    analytics->LogEvent("lv_up_5", AnalyticParams{{"lv_up_5", 5}}, ANALYTIC_MODULE::ATTRIBUTION);
    // The hook is static and its lambda holds a reference to the local vector, so it must be
    // cleared before this test returns.
    AnalyticService::testObserver = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"open_game@2", "lv_up_5+1@3"}));
}

}  // namespace
