// The libFuzzer entry of one target; the build names the target class in JETRUN_FUZZ_TARGET.
// A target that reports misbehaviour aborts, so libFuzzer keeps the input as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "anim_clip_target.h"
#include "content_target.h"
#include "event_log_target.h"
#include "font_target.h"
#include "input_script_target.h"
#include "input_tape_target.h"
#include "platform/scene/log.h"
#include "prefs_target.h"

namespace {

// Content targets read the real content; the others take no argument.
template <class T> std::unique_ptr<T> make_target() {
    if constexpr (std::is_constructible_v<T, const char*>)
        return std::make_unique<T>(JETRUN_FUZZ_ASSETS);
    else
        return std::make_unique<T>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Rejected inputs warn on every run; the fuzzer's own output is what matters.
    jr::set_log_sink([](std::string_view, bool) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // NOTE: destroyed at exit (its scratch folder with it), after nothing it uses: everything it
    // reaches is set up while it is built, so it goes first.
    static const std::unique_ptr<JETRUN_FUZZ_TARGET> target = make_target<JETRUN_FUZZ_TARGET>();
    const std::string broken = target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz target misbehaved: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
