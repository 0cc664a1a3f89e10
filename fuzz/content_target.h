#pragma once
// One content file's text through the content checker, as a fuzz target and a regression replay:
// the JSON reader, the material and curve loaders, both passes of the object builder (as a
// template and as a scene, referring to the real templates and assets), a copy of what was built
// and its dump. Nothing runs: everything stays dormant.
//
//   jr::fuzz::ContentTarget target(JETRUN_SOURCE_DIR "/assets");
//   std::string broken = target.run(R"({"object": {"name": "T"}})"); // empty when all held
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace jr::fuzz {

class ContentTarget {
  public:
    /// Registers every component type and builds the real templates and assets of `assets_dir`.
    explicit ContentTarget(const std::filesystem::path& assets_dir);
    ~ContentTarget();
    ContentTarget(const ContentTarget&) = delete;
    ContentTarget& operator=(const ContentTarget&) = delete;

    /// Checks one file's text; returns what misbehaved (a failure without a message, an
    /// inconsistent result), empty when the checker behaved. Crashes are the sanitizers' to catch.
    std::string run(std::string_view text);

  private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace jr::fuzz
