#pragma once
// One recorded run (an input tape) through the tape reader, as a fuzz target and a regression
// replay: the parser, then, for a tape it accepts, its frames fed into the pointer input and its
// text written and read back.
//
//   jr::fuzz::InputTapeTarget target;
//   std::string broken = target.run("jetrun-tape 1\nf 0.016\nd 0 10 10\n"); // empty when all held
#include <string>
#include <string_view>

namespace jr::fuzz {

class InputTapeTarget {
  public:
    /// Returns what misbehaved, empty when the reader and the input behaved.
    std::string run(std::string_view text);
};

} // namespace jr::fuzz
