// jetrun: a one-finger runner. Parses the command line and hands over to the app.
#include <cstdio>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "game/ALL.h"
#include "game/game_types.h"
#include "game/run_report.h"
#include "platform/app/app.h"
#include "platform/scene/scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    jr::Result<jr::AppOptions> options = jr::parse_options(args);
    if (!options) {
        std::fprintf(stderr, "jetrun: %s\n%s", options.error().c_str(), jr::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(jr::usage().c_str(), stdout);
        return 0;
    }
    // NOTE: static: in a browser the game goes on running after main() returns.
    static RunReport report;
    jr::GameHooks hooks;
    hooks.register_types = register_game_types;
    hooks.make_bot = make_bot;
    hooks.levels_ended = [] { return static_cast<std::int64_t>(ALL::levels_ended); };
    hooks.install_services = [](jr::Scene& scene) { scene.set_service(&report); };
    int status = jr::run_app(options.value(), hooks);
    // NOTE: a run the bot gave up on still reports the levels it played: they show where it failed.
    if (!options->report.empty() && (status == 0 || status == jr::kBotGaveUp)) {
        const jr::Result<void> saved = report.save(options->report);
        std::fputs(report.text().c_str(), stdout);
        if (!saved) {
            std::fprintf(stderr, "jetrun: %s\n", saved.error().c_str());
            status = 2;
        }
    }
    return status;
}
