#pragma once
// Any bytes as what an event log held when the game starts (a run killed mid-record, a damaged
// disk), as a fuzz target and a regression replay: the log is opened, which repairs its tail, and
// one record is appended.
//
//   jr::fuzz::EventLogTarget target;
//   std::string broken = target.run("{\"event\":\"a\"}\n{\"ev"); // empty when all held
#include <filesystem>
#include <string>
#include <string_view>

namespace jr::fuzz {

class EventLogTarget {
  public:
    EventLogTarget();
    /// Returns what misbehaved, empty when the log kept its whole lines and took the record on a
    /// line of its own.
    std::string run(std::string_view before);

  private:
    std::filesystem::path dir_;
};

} // namespace jr::fuzz
