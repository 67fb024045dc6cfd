#pragma once
// Every native call and answer, and every analytics event with its parameters, as JSON lines in
// <save dir>/device-log.jsonl:
//   {"frame": N, "kind": "call",   "class": ..., "method": ..., "args": [...]}
//   {"frame": N, "kind": "answer", "object": ..., "method": ..., "arg": ...}
//   {"frame": N, "kind": "event",  "name": ..., "params": {...}}
// Each run begins with {"frame": N, "kind": "run", ...} (build version, folders, start time, process id).
// The file is bounded: past kMaxFileBytes it moves to device-log.1.jsonl (replacing the one before) and a
// new file starts; with less than kReserveBytes free on the disk nothing is written, so that the log
// never takes the space a save needs.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace engine::native {

class DeviceLog {
public:
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr uint64_t kReserveBytes = 16ull << 20;

    // Opens (appends to) the log file; an empty path keeps lines in memory only.
    static void Open(const std::string& path);
    // Other bounds than the defaults (tests).
    static void SetLimits(size_t maxFileBytes, uint64_t reserveBytes);
    static void Close();
    // The run's first line: what tells runs sharing one save folder apart.
    static void Run(const Json& facts);
    static void Call(const std::string& className, const std::string& method, const Json& args);
    // The same with the frame given, for calls made off the main thread.
    static void Call(const std::string& className, const std::string& method, const Json& args,
                     unsigned long long frame);
    static void Answer(const std::string& objectName, const std::string& method, const std::string& arg);
    static void Event(const std::string& name, const Json& params);
    // Analytics events logged in this process so far: a cheap way to tell a frame that sent one.
    static uint64_t EventsLogged();
    // The lines written since Open (tests read them back).
    static std::vector<Json> Lines();
    static std::string Path();

private:
    static void Write(Json line);
};

}  // namespace engine::native
