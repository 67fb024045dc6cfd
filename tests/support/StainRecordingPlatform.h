#pragma once
// An A/B test platform that answers "no experiment" to everything and writes down each experiment it is asked
// to stain, for tests of who enrols the player and how often.
#include <optional>
#include <string>
#include <vector>

#include "platform/abtest/ABTestManager.h"

namespace game::test {

struct StainRecordingPlatform : IABTestPlatform {
    std::vector<std::string>* stained;
    explicit StainRecordingPlatform(std::vector<std::string>* into) : stained(into) {}
    void Init(const ABTestSettings&) override {}
    void Release() override {}
    void MigrateData(const std::string&) override {}
    bool SetAfParams(const std::string&, const std::string&, const std::string&) override { return true; }
    std::string GetStainedTag() override { return ""; }
    std::string GetAllTag() override { return ""; }
    bool StainExperiment(const std::string& e) override {
        stained->push_back(e);
        return true;
    }
    ABTestValue GetExperimentValue(const std::string&) override { return {}; }
    std::optional<ABTestExperiments> GetAllExperiments() override { return std::nullopt; }
    std::string GetGroupId() override { return ""; }
    void SetGroupId(const std::string&) override {}
    void SetCountry(const std::string&) override {}
    std::string GetCountry() override { return ""; }
};

}  // namespace game::test
