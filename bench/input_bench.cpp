// Cost of one frame of scripted pointer input: the script's events fed into the input state.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input_script.h"

namespace {

void BM_InputScriptFrame(benchmark::State& st) {
    // A long drag back and forth with a second finger tapping now and then.
    std::string text = "1 down 270 300\n";
    for (int i = 0; i < 100; ++i) {
        const int start = 2 + i * 60;
        text += std::to_string(start) + "-" + std::to_string(start + 59) + " move " +
                (i % 2 ? "100" : "440") + " 300\n";
        text += std::to_string(start + 10) + " down 50 50 id=1\n" + std::to_string(start + 11) + " up id=1\n";
    }
    const auto script = jr::InputScript::parse(text);
    if (!script) {
        st.SkipWithError(script.error().c_str());
        return;
    }
    jr::Input in;
    std::uint64_t frame = 0;
    for (auto _ : st) {
        if (++frame > script->last_frame()) frame = 2;
        in.begin_frame();
        script->feed(frame, in);
        benchmark::DoNotOptimize(in.mouse_position());
    }
}
BENCHMARK(BM_InputScriptFrame);

} // namespace
