#include "platform/app/app_options.h"

#include <charconv>

namespace jr {

std::string usage() {
    return "usage: jetrun [options]\n"
           "  (no options)               play in a window\n"
           "  --headless                 no window; fixed frame time of 1/60 s, deterministic\n"
           "  --frames N                 stop after N frames\n"
           "  --levels N                 stop after N level ends (won or lost)\n"
           "  --bot                      the built-in player plays; a level it cannot win (3 losses in a\n"
           "                             row, or no progress for 10800 frames) ends the run with status 3\n"
           "  --input FILE               scripted pointer input (see the README)\n"
           "  --data-dir DIR             where prefs.json and the event logs live\n"
           "  --assets DIR               content folder (default: the installed assets)\n"
           "  --screenshot FILE [--at N] render offscreen and write frame N (default: the last) as PNG\n"
           "  --record FILE              write the pointer input of this run, frame by frame\n"
           "  --replay FILE              play a recorded run back headless (same log, same progress)\n"
           "  --report FILE              write a report of every level played (JSON) and print it\n"
           "  --log-haptics              print vibration requests\n"
           "  --log-sounds               print what the speaker is asked to play\n"
           "  --log-frames               prefix every log line with its frame number and a tab\n"
           "  --help                     this text\n";
}

namespace {
// The whole text must be a number that fits: "12x", "" and "+5" are refused. Negatives are refused
// too, as -1 stands for "no limit" in AppOptions. `out` is written only on success.
bool parse_count(const std::string& text, std::int64_t& out) {
    std::int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0) return false;
    out = v;
    return true;
}
} // namespace

Result<AppOptions> parse_options(const std::vector<std::string>& args) {
    AppOptions o;
    bool at_given = false;
    // What the option being read lacks; the value and count readers fill it.
    std::string error;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto count = [&](std::int64_t& out) {
            std::string v;
            if (!value(v)) return false;
            if (!parse_count(v, out)) {
                error = a + " needs a whole number of 0 or more, not '" + v + "'";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--log-haptics") {
            o.log_haptics = true;
        } else if (a == "--log-sounds") {
            o.log_sounds = true;
        } else if (a == "--log-frames") {
            o.log_frames = true;
        } else if (a == "--frames") {
            if (!count(o.frames)) return Error{error};
        } else if (a == "--levels") {
            if (!count(o.levels)) return Error{error};
        } else if (a == "--at") {
            if (!count(o.screenshot_at)) return Error{error};
            at_given = true;
        } else if (a == "--input") {
            if (!value(o.input_file)) return Error{error};
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return Error{error};
        } else if (a == "--assets") {
            if (!value(o.assets_dir)) return Error{error};
        } else if (a == "--record") {
            if (!value(o.record)) return Error{error};
        } else if (a == "--replay") {
            if (!value(o.replay)) return Error{error};
        } else if (a == "--report") {
            if (!value(o.report)) return Error{error};
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return Error{error};
        } else {
            return Error{"unknown option '" + a + "'"};
        }
    }
    if (at_given && o.screenshot.empty()) return Error{"--at needs --screenshot"};
    if (at_given && o.screenshot_at == 0) return Error{"--at counts frames from 1"};
    if (at_given && o.frames >= 0 && o.screenshot_at > o.frames)
        return Error{"--at " + std::to_string(o.screenshot_at) +
                     " is past the last frame of the run (--frames " + std::to_string(o.frames) + ")"};
    const int drivers = !o.input_file.empty() + o.bot + !o.replay.empty();
    if (drivers > 1) return Error{"--input, --bot and --replay all drive the pointer; choose one"};
    if (!o.replay.empty()) o.headless = true;
    return o;
}

} // namespace jr
