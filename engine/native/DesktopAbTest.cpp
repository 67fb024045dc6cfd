/*
 * Answers the A/B calls of one native class from the device settings. A single handler picks the
 * answer by method name and keeps its state in an AbState held through the lambda's capture. Group
 * values are read from the settings on each call, while dyed tags, group id and country come from
 * earlier calls, with the settings filling in for an id or country not given.
 */
#include "engine/native/DesktopAbTest.h"

#include <memory>
#include <set>

namespace engine::native {
namespace {

struct AbState {
    std::set<std::string> stained;
    std::string groupId;
    std::string country;
    Json merged = Json::object();
};

}  // namespace

void RegisterDesktopAbTest(DesktopDevice& device) {
    auto state = std::make_shared<AbState>();
    device.RegisterClass(kAbTestClass, [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
        auto arg = [&](size_t i) { return i < args.size() ? AsString(args[i]) : std::string(); };
        if (method == "init") {
            // Groups are "known" after a short while, as the phone's SDK reports them.
            double delay = d.Seconds("abtest.initSeconds", 0.1);
            bool remote = d.Flag("abtest.remote", false);
            d.Reply("ABTestManager", "OnInitResult", remote ? "true" : "false", delay);
            // An id already given by setGroupId or mergeData is kept. Without one, getGroupId
            // answers with an empty string until init has run.
            if (state->groupId.empty()) state->groupId = d.Text("abtest.groupId", "0");
            return {};
        }
        if (method == "getAbTestData") {
            return JsonUtil::Dump(d.Object("abtest.groups"));
        }
        if (method == "getExperimentValue") {
            Json v = d.Setting("abtest.groups." + arg(0), 0);
            // Whole numbers go back as integers, a missing group as 0, and the rest as JSON text,
            // so a string value keeps its quotes.
            return v.is_number_integer() ? Value(v.get<long long>()) : Value(v.dump());
        }
        if (method == "dyeingTag") {
            state->stained.insert(arg(0));
            return {};
        }
        if (method == "getDyeingTag" || method == "getAllTag") {
            std::string tag;
            Json groups = d.Object("abtest.groups");
            for (auto it = groups.begin(); it != groups.end(); ++it) {
                // With groups a=1 and b=0 and only b dyed, getDyeingTag gives "b_0" and getAllTag
                // gives "a_1,b_0".
                if (method == "getDyeingTag" && !state->stained.count(it.key())) continue;
                if (!tag.empty()) tag += ",";
                tag += it.key() + "_" + it.value().dump();
            }
            return tag;
        }
        if (method == "mergeData") {
            auto json = JsonUtil::ParseBounded(arg(0), {1u << 20, 16});
            // update replaces whole top-level keys; nested objects are not merged.
            if (json && json->is_object()) state->merged.update(*json);
            if (state->merged.contains("groupId") && state->merged["groupId"].is_string())
                state->groupId = state->merged["groupId"].get<std::string>();
            return {};
        }
        if (method == "getGroupId") return state->groupId;
        if (method == "setGroupId") {
            state->groupId = arg(0);
            return {};
        }
        // Setting an empty country brings the device setting back.
        if (method == "getCountry") return state->country.empty() ? d.Text("country", "US") : state->country;
        if (method == "setCountry") {
            state->country = arg(0);
            return {};
        }
        return {};  // setAfParams and the rest need no answer
    });
}

}  // namespace engine::native
