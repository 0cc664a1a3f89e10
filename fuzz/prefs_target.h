#pragma once
// One prefs.json text through the preference store, as a fuzz target and a regression replay:
// the parser, then, for a text it accepts, the store opening that file, rewriting it and opening
// it again with the same values.
//
//   jr::fuzz::PrefsTarget target;
//   std::string broken = target.run(R"({"int": {"_lvl_N": 3}})"); // empty when all held
#include <filesystem>
#include <string>
#include <string_view>

namespace jr::fuzz {

class PrefsTarget {
  public:
    /// Works in the process's one scratch data folder (in memory-backed /dev/shm when there is one).
    PrefsTarget();

    /// Returns what misbehaved, empty when the store behaved.
    std::string run(std::string_view text);

  private:
    std::filesystem::path dir_;
};

} // namespace jr::fuzz
