#pragma once
// One letter tile of the panel: its sizes (line width, font box, touch square), its text colour by state,
// its press and success animations and its hit test on the tile enlarged by 1.2 about its centre.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tweener.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LetterData;

class LetterView : public engine::Component {
    ENGINE_COMPONENT(LetterView)
public:
    static constexpr float EffectDefaultFontSize = 90;
    // Hits land on the tile enlarged by this factor about its centre.
    static constexpr float TouchRectScale = 1.2f;

    engine::Text* letterText = nullptr;
    // The tile size at which the tile's scale is 1.
    float normalSize = 138;
    engine::RectTransform* touchRect = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    // FontSize / 90: the scale of effects that start on this tile.
    float effectScale = 1;

    void SetInfo(float size, engine::Vec2 pos, LetterData* letterData);
    void GenerateAllSize(float size);
    // A screen point, or a world point with `isWorldPosition`, against the touch square or the tile.
    bool CheckInRect(engine::Vec3 position, bool checkTouch, bool isWorldPosition) const;
    float GetWidth() const;
    float GetHeight() const;
    void SetSelect(bool value, bool last);
    void SetHint();
    void SetFind();
    void SetTrueAnim();
    // Lifts the tile above the guide's backdrop at `order`, or drops it back.
    void HighLight(bool high, int order);
    static float CalculateCoefficient(float minKey, float minValue, float maxKey, float maxValue, float input);
    engine::Color GetTextColor() const;

    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    float LineSize() const { return _lineSize; }
    void SetLineSize(float size) { _lineSize = size; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    ::game::LetterData* LetterData() const { return _letterData; }
    void SetLetterData(::game::LetterData* data) { _letterData = data; }

    bool IsSelect() const { return _isSelect; }
    bool IsFind() const { return _isFind; }
    bool IsHint() const { return _isHint; }

    void OnDestroy() override;

private:
    void UpdateTextColor();
    // Runs the press tween from the tile's scale now to `target`.
    void PlayScale(float target);

    engine::Color _selectColor{1, 1, 1, 1};
    engine::Color _normalColor{0.15f, 0.15f, 0.15f, 1};
    bool _isSelect = false;
    bool _isFind = false;
    bool _isHint = false;
    // The press tween, made once and replayed at every selection change: a drag over any number of tiles
    // allocates nothing.
    engine::TweenerPtr<engine::Vec3> _sclaeAnim;
    engine::TweenPtr _trueAnim;
    // The scale the press tween heads for: a call asking for the same one keeps the running tween.
    float _scaleTarget = 1;
    float _scale = 1;
    float _size = 0;
    float _lineSize = 0;
    float _fontSize = 0;
    ::game::LetterData* _letterData = nullptr;
};

}  // namespace game
