#pragma once
// The base of the activity entrances on the level-finish screens: the slide-in from one side and the skip
// that completes the entrance's animations at once.
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class ClipAnimation;
}

namespace game {

class BaseFinishEntrance : public engine::Component {
public:
    enum class FinishEntrancePos { Left = 0, Right = 1 };

    static constexpr float AniTime = 0.5f;
    static constexpr float HideX = 250;

    virtual void Enter() = 0;
    // Whether the entrance opens a page of its own now (the host then holds its show).
    virtual bool CheckShowPage() = 0;
    virtual float GetEnterAnimTime() = 0;
    virtual void CustomAnim() = 0;
    virtual void OnSkip();

    void EnterAnim(bool isAni);
    // The clip playing on `anim` jumps to its end.
    static void PlayCompleteAnim(engine::ClipAnimation* anim);
    void SetActive(bool flag);
    bool IsSkipped() const { return _isSkip; }

    void OnDestroy() override;

protected:
    engine::SequencePtr _sequence;
    engine::TweenPtr _tween;
    bool _isSkip = false;
    FinishEntrancePos _entrancePos = FinishEntrancePos::Left;
};

}  // namespace game
