#pragma once
// Headless scripts: one command a line, '#' starts a comment.
//   frames N | wait SECONDS | tap X Y | tap @Node/Path | drag X1 Y1 X2 Y2 [SECONDS] | drag @From @To [SECONDS]
//   key back | pause | resume | screenshot FILE | quit
// Coordinates are reference-resolution pixels (1080 x 1920) with the origin at the lower-left corner, as the
// engine's screen space has it.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, Drag, KeyBack, Pause, Resume, Screenshot, Quit };
    Kind kind;
    int line = 0;
    long long frames = 0;
    double seconds = 0;
    Vec2 from{}, to{};
    std::string fromNode, toNode;  // "@Path" targets, without the '@'
    std::string file;
};

struct Script {
    std::vector<ScriptCommand> commands;

    // Nothing, with `error` naming the line, when a line is not understood.
    static std::optional<Script> Parse(const std::string& text, std::string* error);
    static std::optional<Script> Load(const std::string& path, std::string* error);
};

}  // namespace engine
