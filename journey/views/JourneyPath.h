#pragma once
// The path pieces between the journey map's nodes, how far each shows as walked, and the fill animation
// that walks them: a list of steps played one after another at one speed along the whole path.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/tween/Sequence.h"
#include "journey/JourneyNodeStateType.h"

namespace engine {
class Image;
class TemplateFieldVisitor;
}  // namespace engine

namespace game {

// One path image between two nodes: the unwalked path below, the walked colour above it, filled by its
// fill amount.
class JourneyPath : public engine::Component {
    ENGINE_COMPONENT(JourneyPath)
public:
    // A corner piece is a quarter circle of radius 37.
    static constexpr float CornerLength = 58.119465f;

    engine::Image* bgDisable = nullptr;
    engine::Image* bgEnable = nullptr;
    bool isCorner = false;

    // In UI units: the quarter circle of a corner, else the longer side of the walked image.
    float GetPathLength() const;

    static void Fields(JourneyPath& c, engine::TemplateFieldVisitor& v);
};

// One step of a fill animation.
struct JourneyPathAnimationData {
    engine::Handle<engine::Image> pathImage;
    // The part of the path the step covers, in UI units.
    float length = 0;
    float fromPercent = 0;
    float toPercent = 0;
};

// The path pieces of one node, in walking order: the end of the way in from the node below and the start of
// the way on to the next one, with the fill each shows while that node is the one in progress (whole but
// the last, which stops part way, so that the step on to the next node only has to finish that one).
struct JourneyPathGroup {
    std::vector<JourneyPath*> paths;
    std::vector<float> percents;

    // Finished: walked whole; in progress: up to its percents; otherwise not at all.
    void SetPathFillAmount(JourneyNodeStateType nodeStateType) const;
    static JourneyPathAnimationData GetAnimationData(bool isBg, const JourneyPath& path, float fromPercent,
                                                     float toPercent);
    // Each appends its steps to the list: every path 0 to 1; every walked image 0 to its percent; the last
    // path's walked image from its percent to 1 (nothing when it is already whole).
    void GetFinishedAnimationData(std::vector<JourneyPathAnimationData>& pathAnimationDataList, bool isBg) const;
    void GetInProgressAnimationData(std::vector<JourneyPathAnimationData>& pathAnimationDataList) const;
    void GetInProgressRemainAnimationData(std::vector<JourneyPathAnimationData>& pathAnimationDataList) const;

    // A missing percent counts as nothing walked.
    float Percent(size_t index) const { return index < percents.size() ? percents[index] : 0.0f; }
};

// The sum of the steps' lengths.
float GetPathLength(const std::vector<JourneyPathAnimationData>& data);

// After `delay`, every step in turn: its image's fill is set to the step's start now and a linear fill to
// its end is appended, lasting its share (length / `length`) of `duration`. A path of no length fills at
// once rather than dividing by nothing.
engine::SequencePtr DoPathAnimation(const std::vector<JourneyPathAnimationData>& data, float duration, float length,
                                    float delay);

}  // namespace game
