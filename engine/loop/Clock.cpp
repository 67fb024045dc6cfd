/*
 * Supplies local time and monotonic seconds through replaceable clocks. The atomic pointers hold
 * null while the system clocks are in use, and the static Clock calls look the pointer up each
 * time, so a swap takes effect on the next read. Local and UTC time are tied together by one
 * shared offset.
 */
#include "engine/loop/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

const SystemDeviceClock& SystemDevice() {
    static SystemDeviceClock clock;
    return clock;
}
const SystemRealClock& SystemReal() {
    static SystemRealClock clock;
    return clock;
}
std::atomic<const IDeviceClock*> g_device{nullptr};
std::atomic<const IRealClock*> g_real{nullptr};
// INT64_MIN marks an offset not yet read, since 0 is a real offset.
std::atomic<int64_t> g_utcOffsetTicks{INT64_MIN};

TimeSpan SystemUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace

// Undoes the offset that a local clock includes: with an offset of one hour, 13:00 local gives
// 12:00 UTC.
DateTime IDeviceClock::UtcNow() const { return Now() - Clock::UtcOffset(); }

DateTime SystemDeviceClock::Now() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    double unix = duration_cast<microseconds>(now.time_since_epoch()).count() / 1e6;
    return DateTime::FromUnixSeconds(unix) + Clock::UtcOffset();
}

// The starting point of steady_clock is arbitrary, so only differences between two readings mean
// anything.
double SystemRealClock::Seconds() const {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

const IDeviceClock& Clock::Device() {
    const IDeviceClock* c = g_device.load();
    return c ? *c : SystemDevice();
}
const IRealClock& Clock::Real() {
    const IRealClock* c = g_real.load();
    return c ? *c : SystemReal();
}
DateTime Clock::Now() { return Device().Now(); }
DateTime Clock::UtcNow() { return Device().UtcNow(); }
double Clock::RealSeconds() { return Real().Seconds(); }
void Clock::SetDevice(const IDeviceClock* clock) { g_device = clock; }
void Clock::SetReal(const IRealClock* clock) { g_real = clock; }
void Clock::SetUtcOffset(TimeSpan offset) { g_utcOffsetTicks = offset.Ticks; }
TimeSpan Clock::UtcOffset() {
    int64_t t = g_utcOffsetTicks.load();
    if (t == INT64_MIN) {
        TimeSpan system = SystemUtcOffset();
        // The zone is read once and kept; later calls return this value until SetUtcOffset
        // replaces it.
        g_utcOffsetTicks = system.Ticks;
        return system;
    }
    return {t};
}

// A null argument leaves that clock as it is. The raw pointers are saved, so null, meaning the
// system clock, is restored as null. Nested scopes must end in reverse order, and the installed
// clocks must outlive the scope.
ScopedClocks::ScopedClocks(const IDeviceClock* device, const IRealClock* real)
    : _device(g_device.load()), _real(g_real.load()) {
    if (device) g_device = device;
    if (real) g_real = real;
}
ScopedClocks::~ScopedClocks() {
    g_device = _device;
    g_real = _real;
}

}  // namespace engine
