#pragma once
// A fresh folder for one fuzz target's files, in memory-backed /dev/shm when the system has it
// (a fuzzer rewrites its files tens of thousands of times a second), removed at the end.
//
//   jr::fuzz::ScratchDir dir("prefs");   // /dev/shm/jetrun-fuzz-prefs-<pid>-<n>
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace jr::fuzz {

class ScratchDir {
  public:
    /// Creates the folder; `what` goes into its name.
    explicit ScratchDir(const std::string& what) {
        static std::atomic<int> n{0};
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        path_ = base / ("jetrun-fuzz-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace jr::fuzz
