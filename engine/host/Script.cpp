/*
 * Turns a headless script's text into a list of ScriptCommand values in line order, without
 * running any of them. Load reads the file under a size cap and hands the text to Parse, which
 * cuts comments, splits each line into words and lets the first word decide which fields to fill.
 * One bad line discards the commands gathered before it. Blank and comment lines give no command
 * but still count towards the line numbers in messages.
 */
#include "engine/host/Script.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/io/Files.h"

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// from_chars also reads "inf" and "nan", so isfinite is needed to keep them out of waits and
// coordinates. A word with anything left over, such as "1.5s", fails.
bool Number(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end && std::isfinite(*out);
}

bool Whole(const std::string& s, long long* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string* error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(lineNo) + ": " + why + ": '" + raw + "'";
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, so node paths and file names cannot contain one.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = Words(line);
        if (w.empty()) continue;
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (w.size() != 2 || !Whole(w[1], &c.frames) || c.frames < 0) return fail("frames needs a count");
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (w.size() != 2 || !Number(w[1], &c.seconds) || c.seconds < 0) return fail("wait needs seconds");
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            double x, y;
            if (w.size() >= 2 && w[1].size() > 1 && w[1][0] == '@') {
                // The rest of the line is the path, so node names may hold spaces.
                size_t at = line.find('@');
                // Drops trailing blanks and the '\r' that getline leaves on CRLF text. In "tap
                // @Menu/Play Now", `at` is 4 and `end` is 17, so 13 characters are taken from
                // index 5.
                size_t end = line.find_last_not_of(" \t\r");
                c.fromNode = line.substr(at + 1, end - at);
            } else if (w.size() == 3 && Number(w[1], &x) && Number(w[2], &y))
                c.from = {static_cast<float>(x), static_cast<float>(y)};
            else
                return fail("tap needs X Y or @Node/Path");
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            double v[5];
            // Stands when the line gives no time; an explicit 0 is accepted and replaces it.
            c.seconds = 0.25;
            // Both ends must be of one kind, two nodes or two points. Node paths here are single
            // words, unlike in tap, because a space separates the two targets.
            if ((w.size() == 3 || w.size() == 4) && w[1].size() > 1 && w[1][0] == '@' && w[2].size() > 1 &&
                w[2][0] == '@') {
                c.fromNode = w[1].substr(1);
                c.toNode = w[2].substr(1);
                if (w.size() == 4 && (!Number(w[3], &c.seconds) || c.seconds < 0)) return fail("bad drag time");
            } else if ((w.size() == 5 || w.size() == 6) && Number(w[1], &v[0]) && Number(w[2], &v[1]) &&
                       Number(w[3], &v[2]) && Number(w[4], &v[3])) {
                c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
                c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
                if (w.size() == 6 && (!Number(w[5], &c.seconds) || c.seconds < 0)) return fail("bad drag time");
            } else {
                return fail("drag needs X1 Y1 X2 Y2 [SECONDS] or @From @To [SECONDS]");
            }
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::KeyBack;
            if (w.size() != 2 || w[1] != "back") return fail("only 'key back' is known");
        } else if (verb == "pause" && w.size() == 1) {
            // The word count is part of the test, so "pause 5" falls through to "unknown command".
            c.kind = ScriptCommand::Kind::Pause;
        } else if (verb == "resume" && w.size() == 1) {
            c.kind = ScriptCommand::Kind::Resume;
        } else if (verb == "quit" && w.size() == 1) {
            c.kind = ScriptCommand::Kind::Quit;
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (w.size() != 2) return fail("screenshot needs a file");
            c.file = w[1];
        } else {
            return fail("unknown command");
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
    constexpr size_t kMaxBytes = 4u << 20;
    auto text = Files::ReadAll(path, kMaxBytes);
    if (!text) {
        if (error) {
            // Why, as the system says it: no such file, no permission, a folder, too large.
            std::string why;
            // ReadAll gives no reason for refusing, so the path is opened again to get a fresh
            // errno. If this open works, size or file type was the cause; a folder can land here,
            // since on Linux fopen may open one for reading.
            if (FILE* f = std::fopen(path.c_str(), "r")) {
                std::fclose(f);
                auto size = Files::Size(path);
                why = size && *size > kMaxBytes ? "larger than " + std::to_string(kMaxBytes) + " bytes"
                                                : std::string("not a regular file");
            } else {
                why = std::strerror(errno);
            }
            *error = "cannot read script " + path + ": " + why;
        }
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace engine
