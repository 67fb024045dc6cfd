#pragma once
// Injectable clocks: the device's local date-time and a monotonic real-time clock.
#include <atomic>

#include "engine/base/DateTime.h"

namespace engine {

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    // Local date-time of the device.
    virtual DateTime Now() const = 0;
    DateTime UtcNow() const;
};

class IRealClock {
public:
    virtual ~IRealClock() = default;
    // Monotonic seconds since some fixed point.
    virtual double Seconds() const = 0;
};

class SystemDeviceClock final : public IDeviceClock {
public:
    DateTime Now() const override;
};

class SystemRealClock final : public IRealClock {
public:
    double Seconds() const override;
};

// A clock that only moves when told to (tests and headless runs).
class ManualDeviceClock final : public IDeviceClock {
public:
    explicit ManualDeviceClock(DateTime start = DateTime::FromParts(2026, 1, 1)) : _ticks(start.Ticks()) {}
    DateTime Now() const override { return DateTime(_ticks.load()); }
    void Set(DateTime t) { _ticks = t.Ticks(); }
    void Advance(double seconds) { _ticks += TimeSpan::FromSeconds(seconds).Ticks; }

private:
    std::atomic<int64_t> _ticks;
};

class ManualRealClock final : public IRealClock {
public:
    double Seconds() const override { return _seconds.load(); }
    void Set(double s) { _seconds = s; }
    void Advance(double s) { _seconds = _seconds.load() + s; }

private:
    std::atomic<double> _seconds{0};
};

// The clocks the game reads; the system clocks unless a host or test installs others.
class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
    static double RealSeconds();
    static const IDeviceClock& Device();
    static const IRealClock& Real();
    // The caller keeps ownership; null restores the system clock.
    static void SetDevice(const IDeviceClock* clock);
    static void SetReal(const IRealClock* clock);
    // Offset of the device's zone from UTC (local - utc), for UtcNow.
    static void SetUtcOffset(TimeSpan offset);
    static TimeSpan UtcOffset();
};

// Installs clocks for a scope and puts the previous ones back.
class ScopedClocks {
public:
    ScopedClocks(const IDeviceClock* device, const IRealClock* real);
    ~ScopedClocks();
    ScopedClocks(const ScopedClocks&) = delete;
    ScopedClocks& operator=(const ScopedClocks&) = delete;

private:
    const IDeviceClock* _device;
    const IRealClock* _real;
};

}  // namespace engine
