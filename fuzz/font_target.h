#pragma once
// Any bytes as the content's font, as a fuzz target and a regression replay: the font check, then,
// for a font it passes, the atlas baked from it exactly as the renderer bakes it. Under the fuzzer's
// sanitizers a read or write outside a buffer in stb_truetype is a failure of the check.
//
//   jr::fuzz::FontTarget target;
//   std::string broken = target.run(bytes); // empty when all held
#include <filesystem>
#include <string>
#include <string_view>

namespace jr::fuzz {

class FontTarget {
  public:
    FontTarget();
    /// Returns what misbehaved, empty when the font was refused with a reason or baked.
    std::string run(std::string_view bytes);

  private:
    std::filesystem::path file_;
};

} // namespace jr::fuzz
