#pragma once
// One input script through the script reader, as a fuzz target and a regression replay: the
// parser, then, for a script it accepts, its events fed frame by frame into the pointer input.
//
//   jr::fuzz::InputScriptTarget target;
//   std::string broken = target.run("1 down 10 10\n+5 up\n"); // empty when all held
#include <string>
#include <string_view>

namespace jr::fuzz {

class InputScriptTarget {
  public:
    /// Returns what misbehaved, empty when the reader and the input behaved.
    std::string run(std::string_view text);
};

} // namespace jr::fuzz
