#include "engine/host/Options.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* HostOptions::Usage() {
    return "usage: wordsearch [--headless] [--frames N] [--script FILE] [--dt SECONDS] [--save-dir DIR]\n"
           "                  [--data-dir DIR] [--screenshot FILE] [--now YYYY-MM-DDTHH:MM:SS] [--size WxH]\n";
}

std::optional<HostOptions> HostOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    HostOptions o;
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
        if (a == "--headless") {
            o.headless = true;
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
            if (!ParseNumber(*v, &dt) || !(dt > 0) || dt > 10) {
                if (error) *error = "--dt needs a step in seconds above 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.dt = dt;
        } else if (a == "--size") {
            if (!(v = need(i, a))) return std::nullopt;
            auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), &w) || !ParseNumber(v->substr(x + 1), &h) ||
                w < 100 || h < 100) {
                if (error) *error = "--size needs WIDTHxHEIGHT, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            if (error) *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
