#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
float Span(const Tween& t) {
    const float d = t.Duration(false);
    const int loops = t.Loops() < 0 ? 1 : t.Loops();
    return t.Delay() + d * static_cast<float>(loops);
}
float ValidTime(float t) {
    return std::isfinite(t) && t > 0 ? t : 0;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::Make() {
    return std::shared_ptr<Sequence>(new Sequence());
}

bool Sequence::CanAdd(const TweenPtr& tween) const {
    if (IsComplete() || !IsActive()) return false;
    if (!tween || !tween->IsActive() || tween->IsNested() || tween.get() == this) {
        Log::Warning("[Tween] a tween that is killed, already in a sequence, or missing cannot be added");
        return false;
    }
    return true;
}

void Sequence::AddItem(Item item) {
    if (item.tween) {
        item.tween->_sequence = this;
        if (item.tween->Loops() < 0) {
            // An endless tween inside a timeline would never let the next step come.
            Log::Warning("[Tween] endless loops inside a sequence play once");
            item.tween->SetLoops(1, item.tween->GetLoopType());
        }
        item.span = Span(*item.tween);
    }
    _lastStart = item.start;
    _duration = std::max(_duration, item.start + item.span);
    auto at =
        std::upper_bound(_items.begin(), _items.end(), item.start, [](float s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (CanAdd(tween)) AddItem(Item{_duration, 0, tween, {}});
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (CanAdd(tween)) AddItem(Item{_lastStart, 0, tween, {}});
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    if (CanAdd(tween)) AddItem(Item{ValidTime(atSeconds), 0, tween, {}});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!IsComplete() && IsActive()) _duration += ValidTime(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    if (!IsComplete() && IsActive() && cb) {
        const float last = _lastStart;
        AddItem(Item{_duration, 0, nullptr, std::make_shared<const TweenCallback>(std::move(cb))});
        _lastStart = last;  // a callback is no step to join to
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback cb) {
    if (!IsComplete() && IsActive() && cb) {
        const float last = _lastStart;
        AddItem(Item{ValidTime(atSeconds), 0, nullptr, std::make_shared<const TweenCallback>(std::move(cb))});
        _lastStart = last;
    }
    return *this;
}

void Sequence::AdvanceTweensTo(float time, size_t upTo) {
    // Index loop: a callback of a tween may add steps.
    for (size_t i = 0; i < _items.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Item& item = _items[i];
        if (!item.tween || time < item.start) continue;
        if (i > upTo && item.start >= time) continue;
        const float local = std::min(time - item.start, item.span);
        if (item.touched && local <= item.reached) continue;
        const float delta = local - item.reached;
        item.reached = local;
        item.touched = true;
        const TweenPtr tween = item.tween;  // `item` may move when steps are added
        if (tween->IsActive()) tween->Advance(delta);
        if (Stopped()) return;
    }
}

float Sequence::Render(float from, float to, int loop) {
    if (IsBackward(loop)) {
        // Played backwards without callbacks.
        SetState(to, loop);
        return to;
    }
    float cursor = from;
    for (;;) {
        // The next callback due in this stretch (items are sorted by start).
        size_t due = _items.size();
        for (size_t i = 0; i < _items.size(); ++i) {
            if (_items[i].start > to) break;
            if (!_items[i].tween && !_items[i].fired) {
                due = i;
                break;
            }
        }
        const float stop = due < _items.size() ? std::max(_items[due].start, cursor) : to;
        // A tween put after the callback at the same time starts from what the callback set.
        AdvanceTweensTo(stop, due);
        if (Stopped()) return stop;
        if (due >= _items.size()) return to;
        _items[due].fired = true;
        // Held by a second owner: the item may move if the callback adds steps, and sharing the callback
        // costs no allocation where copying it could.
        const std::shared_ptr<const TweenCallback> cb = _items[due].callback;
        (*cb)();
        if (Stopped()) return stop;
        cursor = stop;
    }
}

void Sequence::SetState(float position, int loop) {
    const float p = IsBackward(loop) ? _duration - position : position;
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        if (item.start <= p) continue;
        item.fired = false;
        if (!item.tween) continue;
        if (item.tween->IsStarted() && item.tween->IsActive()) {
            item.tween->Rewind();
            item.tween->ResetState(true);
        }
        item.reached = 0;
        item.touched = false;
    }
    for (auto& item : _items) {
        if (item.start > p) break;
        item.fired = true;
        if (!item.tween || !item.tween->IsActive()) continue;
        const float local = std::min(p - item.start, item.span);
        const float own = local - item.tween->Delay();
        if (own >= 0) item.tween->Goto(own, true);
        item.reached = local;
        item.touched = true;
    }
}

void Sequence::ResetItems(bool rewindValues) {
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        item.fired = false;
        item.reached = 0;
        item.touched = false;
        if (!item.tween || !item.tween->IsActive()) continue;
        if (rewindValues && item.tween->IsStarted()) item.tween->Rewind();
        item.tween->ResetState(true);
        item.tween->_playing = true;
    }
}

void Sequence::BeginLoop(int loop) {
    // Restart and incremental loops jump back to the start; a yoyo turns round where it is.
    (void)loop;
    ResetItems(GetLoopType() != LoopType::Yoyo);
}

void Sequence::Rewind() {
    ResetItems(true);
}

}  // namespace engine
