#pragma once
// The coin or chrysalis icon over one letter box of a word line. Pooled by the play page.
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "play/model/CollectItemType.h"
#include "ui/shell/RecyclableItem.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace game {

class BaseData;

class BoxItem : public RecyclableItem {
    ENGINE_COMPONENT(BoxItem)
public:
    static constexpr float DefaultFontSize = 50;
    static constexpr float TimeAlpha = 0.5f;

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Node* chrysalis = nullptr;
    engine::Node* coin = nullptr;

    // The icon of a box at a word line's font size; a coin fades in at once, a chrysalis waits for Show.
    virtual void Init(BaseData* box, float fontSize);
    // Only the icon of that kind (the flying icon of the collect effect).
    void Init(CollectItemType kind);
    // The deferred fade-in, once per Init.
    void Show();
    virtual void PlayShowAnimation();
    // The collect effect of its kind, then the icon hides.
    virtual void OnFindBoxItem();
    void Hide();

    BaseData* Box() const { return _baseData; }
    bool IsShown() const { return _isShow; }
    engine::Vec3 ItemScale() const { return _scale; }

    void OnDestroy() override;

private:
    BaseData* _baseData = nullptr;
    bool _isShow = false;
    engine::Vec3 _scale{1, 1, 1};
    engine::TweenPtr _fade;
};

}  // namespace game
