/*
 * Turns command-line words into a HostOptions and supplies the help text describing them. Parse
 * walks the arguments once from left to right, filling a copy of the struct's defaults; it prints
 * nothing and only records that --help was asked for. The first word it cannot accept ends the
 * walk with nothing returned and, if the caller passed a string, a message in it. Numbers are
 * checked here, while paths and the --now time are kept as plain text.
 */
#include "engine/host/Options.h"

#include <charconv>

namespace engine {
namespace {

// Succeeds only if from_chars uses the whole text: "60" passes, while "", "60x", " 60" and "+60"
// fail, as does a number too large for T. A minus sign is read, so callers must check the range
// themselves.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HostOptions::Usage(const std::string& program, const std::string& operands) {
    const std::string lead = operands.empty() ? program : program + " " + operands;
    // Spaces as wide as the program and operands, 10 for "wordsearch", so the second line of
    // options starts under the first.
    const std::string pad(lead.size(), ' ');
    return "usage: " + lead + " [--headless] [--frames N] [--script FILE] [--dt SECONDS] [--now TIME]\n" + "       " +
           pad +
           " [--screenshot FILE] [--size WxH] [--save-dir DIR] [--data-dir DIR] [--stats]\n"
           "\n"
           "  --headless           run without a window on a fixed frame step; every clock moves by that step\n"
           "  --frames N           stop after N frames (headless default 600; also ends a window run)\n"
           "  --script FILE        headless: play FILE's commands, one a line: frames N, wait SECONDS, tap X Y,\n"
           "                       tap @Node/Path, drag X1 Y1 X2 Y2 [SECONDS], key back, pause, resume,\n"
           "                       screenshot FILE, quit (reference pixels 1080 x 1920, origin lower left)\n"
           "  --dt SECONDS         headless: the frame step (default 1/60 s)\n"
           "  --now TIME           headless: the device clock's start, YYYY-MM-DDTHH:MM:SS local (default now)\n"
           "  --screenshot FILE    headless: write the last frame as a PNG\n"
           "  --size WxH           the window's size in pixels (default 540x960, from 100x100 to 8192x8192);\n"
           "                       headless: the screen's, for taller phones (default 1080x1920)\n"
           "  --save-dir DIR       the save folder (default $XDG_DATA_HOME/wordsearch, else\n"
           "                       ~/.local/share/wordsearch)\n"
           "  --data-dir DIR       the game's data folder (default: data/ beside the executable)\n"
           "  --stats              print at exit the frames run, the frames drawn (a frame where nothing\n"
           "                       changed is not drawn again) and the CPU time used\n"
           "  -h, --help           this text\n";
}

// `args` must hold the options alone: a program name left at the front would be refused as an
// unknown option.
std::optional<HostOptions> HostOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    HostOptions o;
    // Steps `i` onto the value, so the loop's own ++i then passes over it. Whatever word follows
    // is taken, even one starting with dashes.
    auto need = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            if (error) *error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--frames") {
            if (!(v = need(i, a))) return std::nullopt;
            long long n = 0;
            if (!ParseNumber(*v, &n) || n < 0) {
                if (error) *error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--script") {
            if (!(v = need(i, a))) return std::nullopt;
            o.scriptPath = *v;
        } else if (a == "--save-dir") {
            if (!(v = need(i, a))) return std::nullopt;
            o.saveDir = *v;
        } else if (a == "--data-dir") {
            if (!(v = need(i, a))) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--screenshot") {
            if (!(v = need(i, a))) return std::nullopt;
            o.screenshotPath = *v;
        } else if (a == "--now") {
            if (!(v = need(i, a))) return std::nullopt;
            o.now = *v;
        } else if (a == "--dt") {
            if (!(v = need(i, a))) return std::nullopt;
            float dt = 0;
            // Written as !(dt > 0) because from_chars also reads "nan", for which dt <= 0 would be
            // false. The upper bound turns away "inf"; exactly 10 still passes.
            if (!ParseNumber(*v, &dt) || !(dt > 0) || dt > 10) {
                if (error) *error = "--dt needs a step in seconds above 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.dt = dt;
        } else if (a == "--size") {
            if (!(v = need(i, a))) return std::nullopt;
            auto x = v->find('x');
            int w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". The npos test is needed: npos + 1
            // wraps to 0, so a bare "500" would otherwise pass as 500 by 500. A second 'x' stays
            // in the height part and makes it fail.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), &w) || !ParseNumber(v->substr(x + 1), &h)) {
                if (error) *error = "--size needs WIDTHxHEIGHT in pixels, not '" + *v + "'";
                return std::nullopt;
            }
            if (w < kMinSize || h < kMinSize || w > kMaxSize || h > kMaxSize) {
                if (error)
                    *error = "--size must be from " + std::to_string(kMinSize) + "x" + std::to_string(kMinSize) +
                             " to " + std::to_string(kMaxSize) + "x" + std::to_string(kMaxSize) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            // An explicit 540x960 leaves the same width and height as the defaults, so only this
            // flag tells the two apart.
            o.sizeGiven = true;
        } else {
            if (error) *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
