/*
 * Holds the puppy's and the paw's animation tables as JSON text and turns them into skeleton data.
 * Both getters run the same path: parse the text, expand the short pose names into sprite paths,
 * and hand the result to the engine's JSON reader. Nothing is cached, so two calls give separate
 * data and a caller can change its own copy without touching another's.
 */
#include "ui/widgets/PuppySkeleton.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
// Frames are shown for an even share of their animation's duration; an empty frame draws nothing (the
// journey's jump off its node ends with the puppy gone).
constexpr const char* kPuppy = R"({"name": "Puppy", "animations": [
  {"name": "idle", "duration": 2.0, "frames": ["idle", "idle", "idle", "blink"]},
  {"name": "idle1", "duration": 2.0, "frames": ["look", "look", "sniff", "idle"]},
  {"name": "idle2", "duration": 6.0, "frames": ["idle", "idle", "idle", "blink", "idle", "idle", "idle", "blink",
                                                  "look", "look", "sniff", "idle"]},
  {"name": "bark", "duration": 1.2, "frames": ["bark_close", "bark_open", "bark_close", "bark_open", "bark_close", "idle"]},
  {"name": "laugh", "duration": 1.2, "frames": ["laugh_left", "laugh_right", "laugh_left", "laugh_right"]},
  {"name": "exciting", "duration": 1.2, "frames": ["crouch", "jump", "crouch", "jump"]},
  {"name": "happy", "duration": 1.2, "frames": ["happy", "wave", "happy", "wave"]},
  {"name": "FinishPageAppear", "duration": 0.5, "frames": ["peek", "crouch", "jump", "happy"]},
  {"name": "FinishPageHappy", "duration": 0.6, "frames": ["crouch", "jump", "happy"]},
  {"name": "FinishPageIdle", "duration": 2.0, "frames": ["happy", "happy", "happy", "blink"]},
  {"name": "PageAppear", "duration": 0.5, "frames": ["peek", "peek", "talk", "happy"]},
  {"name": "PageIdle", "duration": 2.0, "frames": ["happy", "happy", "wave", "happy"]},
  {"name": "JourneyIdle", "duration": 2.0, "frames": ["idle", "idle", "idle", "blink"]},
  {"name": "JourneyAppear", "duration": 0.5, "frames": ["crouch", "jump", "happy", "idle"]},
  {"name": "JourneyDisappear", "duration": 0.5, "frames": ["idle", "crouch", "jump", ""]},
  {"name": "JourneyCry", "duration": 1.2, "frames": ["bark_close", "bark_open", "bark_close", "bark_open", "bark_close", "idle"]}
]})";
// The names here also stand in the puppy's table with equal durations, so both skeletons can be
// started together by one name and stay in step although their frame counts differ: in PageAppear
// the puppy shows four frames of 0.125 s, the paw three of about 0.167 s.
constexpr const char* kPaw = R"({"name": "PuppyPaw", "animations": [
  {"name": "FinishPageAppear", "duration": 0.5, "frames": ["paw_low", "paw_lift", "paw"]},
  {"name": "PageAppear", "duration": 0.5, "frames": ["paw_low", "paw_lift", "paw"]},
  {"name": "PageIdle", "duration": 2.0, "frames": ["paw", "paw", "paw_lift", "paw"]},
  {"name": "JourneyIdle", "duration": 2.0, "frames": ["paw"]},
  {"name": "JourneyAppear", "duration": 0.5, "frames": ["paw_low", "paw_lift", "paw"]},
  {"name": "JourneyDisappear", "duration": 0.5, "frames": ["paw", "paw_low", ""]}
]})";

// The parse throws on malformed text, so a slip in the tables above shows up when a skeleton is
// first built, not at compile time.
std::shared_ptr<engine::SkeletonData> Build(const char* text) {
    nlohmann::json j = nlohmann::json::parse(text);
    // Rewrites the frames in place, by reference: "blink" becomes
    // "Local/Sprite/Puppy/puppy_blink.png". Empty names must stay empty, since a prefixed one
    // would name a sprite instead of a blank frame.
    for (auto& a : j["animations"])
        for (auto& f : a["frames"])
            if (!f.get<std::string>().empty()) f = "Local/Sprite/Puppy/puppy_" + f.get<std::string>() + ".png";
    return engine::SkeletonData::FromJson(j);
}
}  // namespace

std::shared_ptr<engine::SkeletonData> PuppySkeleton::Puppy() {
    return Build(kPuppy);
}

std::shared_ptr<engine::SkeletonData> PuppySkeleton::Paw() {
    return Build(kPaw);
}

}  // namespace game
