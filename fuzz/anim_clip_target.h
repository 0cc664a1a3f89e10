#pragma once
// One animation clip file through the clip reader, as a fuzz target and a regression replay: the
// parser, then, for a file it accepts, every track of every clip sampled across and beyond the clip.
//
//   jr::fuzz::AnimClipTarget target;
//   std::string broken = target.run(R"({"bones": ["Lid"], "clips": {"Open": {"length": 1}}})");
#include <string>
#include <string_view>

namespace jr::fuzz {

class AnimClipTarget {
  public:
    /// Returns what misbehaved, empty when the reader and the sampling behaved.
    std::string run(std::string_view text);
};

} // namespace jr::fuzz
