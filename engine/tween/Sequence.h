#pragma once
// A timeline of tweens and callbacks. Tweens are appended one after another, joined to the start of the
// last one, or inserted at a time; callbacks fire at their place. The sequence plays its tweens itself:
// a tween put in a sequence leaves the manager. Steps may be added until the sequence has completed, so
// one component can make it and another fill it before it plays.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    static std::shared_ptr<Sequence> Make();

    Sequence& Append(const TweenPtr& tween);
    // Starts with the tween appended or inserted last.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float atSeconds, TweenCallback cb);

    size_t StepCount() const { return _items.size(); }

protected:
    float LoopDuration() const override { return _duration; }
    float Render(float from, float to, int loop) override;
    void SetState(float position, int loop) override;
    void BeginLoop(int loop) override;
    void Rewind() override;

private:
    Sequence() = default;

    struct Item {
        float start = 0;
        float span = 0;  // delay and loops of the tween included
        TweenPtr tween;
        std::shared_ptr<const TweenCallback> callback;
        float reached = 0;  // the tween's local time played so far
        bool touched = false;
        bool fired = false;
    };

    bool CanAdd(const TweenPtr& tween) const;
    void AddItem(Item item);
    // Items from index `upTo` on that start at `time` or later are left for later (they come after a
    // callback due at `time`, which must run first).
    void AdvanceTweensTo(float time, size_t upTo = static_cast<size_t>(-1));
    // Forgets what the tweens played; with `rewindValues` puts their values back to the start too.
    void ResetItems(bool rewindValues);

    std::vector<Item> _items;  // sorted by start; ties keep the order they were added in
    float _duration = 0;
    float _lastStart = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
