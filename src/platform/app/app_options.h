#pragma once
// The command line of jetrun.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/result.h"

namespace jr {

struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1; ///< stop after this many frames (-1: no limit)
    std::int64_t levels = -1; ///< stop after this many level ends, won or lost (-1: no limit)
    bool bot = false;
    std::string input_file;
    std::string data_dir;   ///< empty: the platform's per-user folder
    std::string assets_dir; ///< empty: the assets next to the binary
    std::string screenshot;
    std::int64_t screenshot_at = -1; ///< frame to capture (-1: the last frame of the run)
    std::string record;              ///< write the pointer input of the run here
    std::string replay;              ///< play a recorded run back (headless)
    std::string report;              ///< write the level report here
    bool log_haptics = false;
    bool log_sounds = false;
    bool log_frames = false;
    bool help = false; ///< --help or -h: print the usage and nothing else
};

/// Usage text for --help and for errors.
std::string usage();

/// Parses argv (without the program name); an Error names the option at fault.
Result<AppOptions> parse_options(const std::vector<std::string>& args);

} // namespace jr
