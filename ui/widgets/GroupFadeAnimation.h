#pragma once
// Staged fades of graphics and canvas groups: each stage starts its targets at FromAlpha (graphics turn
// white) and fades them to ToAlpha over Duration, Delay seconds after the start. Playing again kills the
// running fades first.
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"

namespace engine {
class Graphic;
class CanvasGroup;
}  // namespace engine

namespace game {

struct FadeInfo {
    float FromAlpha = 0;
    float ToAlpha = 1;
    float Duration = 0;
    float Delay = 0;
    std::vector<engine::Graphic*> Graphics;
    std::vector<engine::CanvasGroup*> CanvasGroups;
};

struct GroupFadeAnimationData {
    std::vector<FadeInfo> fadeInfos;
    void Play();
};

class GroupFadeAnimation : public engine::Component, public engine::TemplateSerializable {
    ENGINE_COMPONENT(GroupFadeAnimation)
public:
    GroupFadeAnimationData showAnim;
    GroupFadeAnimationData closeAnim;

    void PlayShowAnimation() { showAnim.Play(); }
    void PlayCloseAnimation() { closeAnim.Play(); }

    // "showAnim" and "closeAnim": lists of {"fromAlpha", "toAlpha", "duration", "delay", "graphics": [refs],
    // "canvasGroups": [refs]}.
    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
