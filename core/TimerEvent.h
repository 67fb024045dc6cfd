#pragma once
// The game's timer list: one-shot and repeating callbacks with a period in scaled seconds, counted down
// once a frame by the game manager's tick. A callback is also its timer's identity, so a callback built
// afresh from the same object and method removes or blocks the earlier one.
//
//   TimerEvent::Add(0.5f, Action<>(this, &ButterflyPage::OnCloseTimer), false);
//   TimerEvent::Remove(Action<>(this, &ButterflyPage::OnCloseTimer));
#include <cstdint>
#include <vector>

#include "core/Action.h"

namespace game {

class TimerEvent {
public:
    // Registers a timer; a callback already registered keeps its first period and repeat flag.
    static void Add(float time, const Action<>& callback, bool isRepeat);
    // Removes every timer of this callback.
    static void Remove(const Action<>& callback);
    // The tick: counts every timer down by the frame's scaled delta and fires the due ones.
    static void Update();
    // The same tick with an explicit delta (the frame's scaled delta is what Update passes).
    static void Update(float deltaTime);

    static bool Contains(const Action<>& callback);
    static size_t Count() { return _eventList.size(); }
    // Forgets every timer (tests and a full reload).
    static void Clear();

private:
    static int IndexOf(const Action<>& callback);
    static void RemoveAt(size_t index);

    static inline std::vector<float> _timerTimer;
    static inline std::vector<float> _timerTime;
    static inline std::vector<Action<>> _eventList;
    static inline std::vector<bool> _isRepeat;
    // One serial per registration: a timer removed and added again by its own callback is a new timer.
    static inline std::vector<uint64_t> _serial;
    static inline uint64_t _nextSerial = 1;
    // Position of the timer being visited by a walk, kept right when timers before it are removed.
    static inline long _walkIndex = -1;
    static inline bool _walking = false;
};

}  // namespace game
