#include "core/TimerEvent.h"

#include "engine/loop/Time.h"

namespace game {

void TimerEvent::Add(float time, const Action<>& callback, bool isRepeat) {
    if (!callback || IndexOf(callback) >= 0) return;
    _timerTimer.push_back(time);
    _timerTime.push_back(time);
    _eventList.push_back(callback);
    _isRepeat.push_back(isRepeat);
    _serial.push_back(_nextSerial++);
}

void TimerEvent::Remove(const Action<>& callback) {
    for (size_t i = _eventList.size(); i-- > 0;) {
        if (_eventList[i] == callback) RemoveAt(i);
    }
}

bool TimerEvent::Contains(const Action<>& callback) {
    return IndexOf(callback) >= 0;
}

void TimerEvent::Clear() {
    _timerTimer.clear();
    _timerTime.clear();
    _eventList.clear();
    _isRepeat.clear();
    _serial.clear();
    _walkIndex = -1;
}

int TimerEvent::IndexOf(const Action<>& callback) {
    for (size_t i = 0; i < _eventList.size(); ++i) {
        if (_eventList[i] == callback) return static_cast<int>(i);
    }
    return -1;
}

void TimerEvent::RemoveAt(size_t index) {
    const auto at = static_cast<ptrdiff_t>(index);
    _timerTimer.erase(_timerTimer.begin() + at);
    _timerTime.erase(_timerTime.begin() + at);
    _eventList.erase(_eventList.begin() + at);
    _isRepeat.erase(_isRepeat.begin() + at);
    _serial.erase(_serial.begin() + at);
    // The walk goes on with the timer that followed; removing the visited one steps back onto its
    // predecessor so that the walk's next step lands on the follower.
    if (_walking && static_cast<long>(index) <= _walkIndex) --_walkIndex;
}

void TimerEvent::Update() {
    Update(engine::Time::DeltaTime());
}

void TimerEvent::Update(float deltaTime) {
    if (_eventList.empty() || _walking) return;
    _walking = true;
    // Timers appended by callbacks are part of this walk: the bound is read on every step.
    for (_walkIndex = 0; _walkIndex < static_cast<long>(_eventList.size()); ++_walkIndex) {
        auto i = static_cast<size_t>(_walkIndex);
        _timerTime[i] -= deltaTime;
        if (_timerTime[i] > 0) continue;
        const uint64_t serial = _serial[i];
        // A copy: the callback may remove its own timer and with it the list slot.
        const Action<> callback = _eventList[i];
        try {
            callback();
        } catch (...) {
            _walking = false;
            _walkIndex = -1;
            throw;
        }
        if (_walkIndex < 0 || static_cast<size_t>(_walkIndex) >= _serial.size() ||
            _serial[static_cast<size_t>(_walkIndex)] != serial) {
            continue;  // removed by its callback (perhaps added again: that is a new timer)
        }
        i = static_cast<size_t>(_walkIndex);
        if (_isRepeat[i]) {
            _timerTime[i] = _timerTimer[i];
        } else {
            RemoveAt(i);
        }
    }
    _walking = false;
    _walkIndex = -1;
}

}  // namespace game
