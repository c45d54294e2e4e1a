/*
 * Logs 100 warnings from each of four threads and expects 400 callback calls; all threads are
 * joined before the callback is cleared, so no entry arrives too late.
 */
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace engine;

TEST(Debug, CallbackGetsEveryEntryFromManyThreads) {
    std::atomic<int> count{0};
    Debug::SetEcho(false);
    Debug::SetCallback([&](const std::string&, const std::string&, LogType) { ++count; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] { for (int i = 0; i < 100; ++i) Debug::LogWarning("w"); });
    for (auto& t : threads) t.join();
    Debug::ClearCallback();
    Debug::SetEcho(true);
    EXPECT_EQ(count.load(), 400);
}
