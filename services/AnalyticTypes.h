// services/AnalyticTypes.h — the values every analytics event carries.
//
// A parameter map keeps the caller's insertion order (the sinks forward it in that order) and the
// boxed type of each value: texts, 32-bit and 64-bit integers, floating values and booleans stay
// distinguishable, because the cloud sink types its parameters by them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticValue = std::variant<std::string, int32_t, int64_t, float, double, bool>;

class AnalyticParams {
public:
    using Entry = std::pair<std::string, AnalyticValue>;

    AnalyticParams() = default;
    AnalyticParams(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Adds or replaces a key; a replaced key keeps its first position.
    void Set(const std::string& key, AnalyticValue value) {
        for (auto& e : entries_)
            if (e.first == key) { e.second = std::move(value); return; }
        entries_.emplace_back(key, std::move(value));
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const AnalyticValue* Find(const std::string& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

// The value's plain text form: integers in decimal, floats in the shortest form that reads back,
// booleans as "True"/"False" (the form the attribution SDK and the cloud's text parameters expect).
std::string AnalyticValueText(const AnalyticValue& value);

// Which back-ends an event reaches (the routing table lives in AnalyticService.cpp).
enum class ANALYTIC_MODULE : int32_t {
    ALL = 0,
    ENGINE = 1,
    CLOUD = 2,
    ATTRIBUTION = 3,
    SOCIAL = 4,
    ENGINE_CLOUD = 5,
    ENGINE_ATTRIBUTION = 6,
    ENGINE_SOCIAL = 7,
    ENGINE_CLOUD_ATTRIBUTION = 8,
    ENGINE_ATTRIBUTION_SOCIAL = 9,
    ENGINE_SOCIAL_CLOUD = 10,
    ALL_EXCLUDE_ATTRIBUTION = 11,
};
