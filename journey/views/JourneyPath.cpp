/*
 * Measures the pieces of the map's path, sets how much of each shows as walked, and animates the
 * walk. A JourneyPathGroup turns its pieces into steps, each an image with a start, an end and a
 * length; lists from several groups can be joined, since the methods only append. GetPathLength
 * sums such a list, and DoPathAnimation plays it, sharing out the duration by length.
 */
#include "journey/views/JourneyPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyPath);

namespace {
const bool kFields = (engine::TemplateFields::Register<JourneyPath>(&JourneyPath::Fields), true);

// Equal within float rounding of numbers near `b` (a percent authored as 1 that reads as 0.99999994).
bool Approximately(float a, float b) {
    // The tolerance never falls below 1e-6: 0.99999994 against 1 differs by about 6e-8 and counts
    // as equal, while 0.999 does not.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * std::max(scale, 1.0f), 8 * std::numeric_limits<float>::denorm_min());
}
}  // namespace

void JourneyPath::Fields(JourneyPath& c, engine::TemplateFieldVisitor& v) {
    v.Ref("bgDisable", c.bgDisable);
    v.Ref("bgEnable", c.bgEnable);
    v.Field("isCorner", c.isCorner);
}

float JourneyPath::GetPathLength() const {
    if (isCorner) return CornerLength;
    engine::RectTransform* rect = bgEnable ? bgEnable->rectTransform() : nullptr;
    // Without a walked image the length is 0, so the piece takes no time in an animation.
    if (!rect) return 0;
    const engine::Rect r = rect->rect();
    return std::max(r.width, r.height);
}

void JourneyPathGroup::SetPathFillAmount(JourneyNodeStateType nodeStateType) const {
    for (size_t i = 0; i < paths.size(); ++i) {
        JourneyPath* path = paths[i];
        if (!path || !path->bgEnable) continue;
        // Any other state writes 0 rather than skipping the piece, which clears a fill left from
        // an earlier state.
        float fill = 0;
        if (nodeStateType == JourneyNodeStateType::Finished)
            fill = 1;
        else if (nodeStateType == JourneyNodeStateType::InProgress)
            fill = Percent(i);
        path->bgEnable->fillAmount = fill;
    }
}

JourneyPathAnimationData JourneyPathGroup::GetAnimationData(bool isBg, const JourneyPath& path, float fromPercent,
                                                            float toPercent) {
    JourneyPathAnimationData data;
    data.pathImage = engine::Handle<engine::Image>(isBg ? path.bgDisable : path.bgEnable);
    // Only the covered part counts: a corner going from 0.5 to 1 is about 29.06 units long. The
    // unwalked image gets the same length as the walked one, so both run at the same pace.
    data.length = (toPercent - fromPercent) * path.GetPathLength();
    data.fromPercent = fromPercent;
    data.toPercent = toPercent;
    return data;
}

void JourneyPathGroup::GetFinishedAnimationData(std::vector<JourneyPathAnimationData>& pathAnimationDataList,
                                                bool isBg) const {
    for (const JourneyPath* path : paths)
        if (path) pathAnimationDataList.push_back(GetAnimationData(isBg, *path, 0, 1));
}

void JourneyPathGroup::GetInProgressAnimationData(std::vector<JourneyPathAnimationData>& pathAnimationDataList) const {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i]) pathAnimationDataList.push_back(GetAnimationData(false, *paths[i], 0, Percent(i)));
}

void JourneyPathGroup::GetInProgressRemainAnimationData(
    std::vector<JourneyPathAnimationData>& pathAnimationDataList) const {
    // Only the last piece is looked at, so the percents before it must already be 1. With a last
    // percent of 0.4 on a piece 100 units long, the step covers the remaining 60.
    if (paths.empty() || !paths.back()) return;
    const float percent = Percent(paths.size() - 1);
    if (Approximately(percent, 1)) return;
    pathAnimationDataList.push_back(GetAnimationData(false, *paths.back(), percent, 1));
}

float GetPathLength(const std::vector<JourneyPathAnimationData>& data) {
    float total = 0;
    for (const JourneyPathAnimationData& step : data) total += step.length;
    return total;
}

engine::SequencePtr DoPathAnimation(const std::vector<JourneyPathAnimationData>& data, float duration, float length,
                                    float delay) {
    engine::SequencePtr sequence = engine::Tweens::MakeSequence();
    sequence->AppendInterval(delay);
    for (const JourneyPathAnimationData& step : data) {
        engine::Image* image = step.pathImage.GetLive();
        // A destroyed image is skipped along with its time, so the whole then ends sooner than
        // `duration`.
        if (!image) continue;
        image->fillAmount = step.fromPercent;
        // With a `length` of 200 and a `duration` of 2, steps of 50 and 150 units last 0.5 s and
        // 1.5 s.
        const float time = length > 0 ? step.length / length * duration : 0.0f;
        auto fill = engine::UiTweens::FillAmount(image, step.toPercent, std::max(time, 0.0f));
        // Any other ease would slow down or speed up within each piece and make the joints
        // visible.
        fill->SetEase(engine::Ease::Linear);
        sequence->Append(fill);
    }
    return sequence;
}

}  // namespace game
