#pragma once
// The extra-word jar of the side bar: shown once the extra-word guide was seen (or forced on by the first
// extra word), filled by the collected extra words towards 10, with their count and a red dot once 10 are
// in; the target of flying extra-word letters ("ExtraTransform").
#include "engine/tween/Tween.h"
#include "play/views/SideItem.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class ExtraItem : public SideItem {
    ENGINE_COMPONENT(ExtraItem)
public:
    static constexpr int MaxShowCount = 99;

    engine::Node* redDot = nullptr;
    engine::Text* countText = nullptr;
    engine::Image* shiny = nullptr;
    engine::Image* progress = nullptr;
    bool _force = false;

    void Prepare() override;
    bool IsUnlock() override;
    void Enter() override;
    void Exit() override;

    // Counts above 0 are taken as given; anything else reads the stored count.
    void UpdateExtraRed(int extraCount);
    void UpdateProgress(bool isAnim, int extraCount);
    void ClickExtra();
    void ForceFresh();
    void ForceEnter();
    // The letters of an extra word reached the jar: it pulses, counts and fills.
    void OnExtraArrive(int count);

    void OnDestroy() override;

private:
    void Subscribe(bool on);
    engine::TweenPtr _fill;
    bool _listening = false;
};

}  // namespace game
