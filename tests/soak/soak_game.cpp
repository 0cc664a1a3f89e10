#include "soak/soak_game.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// NOTE: declared here because GCC ships no header for the sanitizer runtime's allocator counters.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "game/ALL.h"
#include "game/game_types.h"
#include "platform/app/app.h"
#include "platform/scene/log.h"

namespace soak_test {

bool long_run() {
    const char* v = std::getenv("JETRUN_SOAK");
    return v && std::string_view(v) == "long";
}

int length(int normal, int full) {
    return long_run() ? full : normal;
}

std::size_t heap_in_use() {
#ifdef SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps directly are counted in hblkhd, not in uordblks, so both are
    // needed.
    return m.uordblks + m.hblkhd;
#endif
}

SoakGame::SoakGame() {
    jr::set_log_sink([this](std::string_view line, bool warning) {
        if (warning) {
            if (warning_.empty()) warning_ = std::string(line);
        } else if (line.rfind("time ", 0) == 0) {
            ++ready_;
        }
    });
    ended_at_open_ = ALL::levels_ended;
    jr::Result<std::unique_ptr<jr::Session>> opened =
        jr::Session::open(JETRUN_BUILD_DIR "/assets", data_.path(), register_game_types);
    if (opened)
        session_ = std::move(opened.value());
    else
        error_ = opened.error();
}

SoakGame::~SoakGame() {
    // The session goes first, while the sink and the members it writes to still exist.
    session_.reset();
    jr::set_log_sink(nullptr);
}

void SoakGame::frame(jr::InputDriver* driver) {
    jr::Input& input = session_->input();
    input.begin_frame();
    ++frame_;
    if (driver) driver->drive(session_->scene(), input, frame_);
    session_->frame(1.0f / 60.0f);
}

int SoakGame::levels_ended() const {
    return ALL::levels_ended - ended_at_open_;
}

const std::string& SoakGame::trouble() const {
    return session_ && !session_->load_error().empty() ? session_->load_error() : warning_;
}

} // namespace soak_test
