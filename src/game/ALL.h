#pragma once
// The game manager: the spine of the game. Its sequence ie_A drives every level in turn: level choice,
// level-start report, theme, teardown and build of the level under a fresh root, the run up to the
// finish, the finale and tally (ALL_finale.cpp), and back to the next level. Defeat, the stand-alone
// victory and the progress handlers live in ALL_end.cpp and ALL_progress.cpp.
#include <string>

#include "game/Yandex.h"
#include "game/level_progress.h"
#include "platform/content/curve.h"
#include "platform/scene/behaviour.h"

namespace jr {
class Body;
class Canvas;
class InputField;
class LineRenderer;
class Material;
class UIGroup;
} // namespace jr
class GG;
class Level;
class FINISH;

class ALL : public jr::Behaviour {
  public:
    /// The live game manager.
    inline static jr::Ref<ALL> _;
    /// The longest track content may give a level (the longest shipped is 150).
    static constexpr float kMaxTrackLength = 1000;

    Yandex _Ya_Base;
    Yandex_End _Ya;
    float _Ya_f_timer = 0;
    bool _Ya_b_progress_Start = true;
    float _Ya_f_progress_ALL = 0;
    float _Ya_f_progress_Real = 0;
    jr::Ref<jr::Canvas> _Canvas;
    jr::Ref<jr::SceneObject> _ui_Help;
    jr::Ref<jr::UIGroup> _cg_Finish;
    jr::Ref<jr::UIGroup> _cg_Again;
    jr::Ref<jr::UIGroup> _cg_Select;
    jr::Ref<jr::SceneObject> _trn_Joy;
    jr::Ref<jr::SceneObject> _trn_ALL_S;
    jr::Ref<jr::SceneObject> _trn_Finish_S_NEW;
    jr::Ref<jr::SceneObject> _trn_Finish_S;
    jr::Ref<jr::SceneObject> _trn_BG_S;
    jr::Ref<jr::SceneObject> _trn_Level_S;
    jr::Ref<jr::SceneObject> _cur_LEVEL;
    int _lvl_N = 0;
    int _lvl_Real = 0;
    int _lvl_Color = 0;
    jr::Ref<GG> _GG;
    jr::Curve _cur_Break;
    jr::Ref<jr::SceneObject> _trn_Spher;
    jr::Ref<jr::LineRenderer> _Line;
    jr::Ref<jr::Body> _par_Spark;
    jr::Curve _cur_par_Bl;
    jr::Ref<jr::Material> _mat_Pol;
    jr::Ref<jr::Material> _mat_A;
    jr::Ref<jr::Material> _mat_B;
    jr::Ref<Level> _Level;
    float _f_Finish = 0;
    jr::Ref<jr::InputField> _in_Load_lvl;
    bool _b_isApplicationQuitting = false;
    std::string _str_Input;
    /// The finale's cue that a tap throws the runner: shown while the trampoline rocks and waits for
    /// a release, hidden once the throw starts (optional).
    jr::Ref<jr::SceneObject> _ui_Tap;

    void on_create() override;
    void on_start() override;
    void on_quit() override;

    /// Defeat: panel, level-end report, then the same level again.
    jr::Seq ie_Lose();
    /// Stand-alone victory: counts the level as won without the finale.
    jr::Seq ie_Vict();
    /// Ends the level in defeat: stops the level loop's sequences and starts ie_Lose.
    void lose();

    /// The current level's root: what is spawned during play lives under it and goes with the level
    /// (nullptr: no game manager or no level).
    static jr::SceneObject* level_root();
    /// True while the old level is torn down for the next one, and once the application quits: what
    /// goes then spawns and pays nothing.
    static bool tearing_down();

    /// Progress back to the first level; restarts the level loop.
    void fn_Reset();
    /// A level number on the level panel: stores the choice under "_Lvl" and, when the level has
    /// been reached, closes the panel and plays it. The stored progress stays as it is: a won
    /// replay goes on to the next level it has reached, and only a win beyond them moves it on.
    void fn_but_Load_N(int _n);
    /// Levels the player may choose (1 to this): those won and the next one.
    int levels_open() const;
    /// Sets the command string.
    void fn_Input(std::string _str);

    void Fb_Level_Start(int levelNumber);
    void Fb_Level_Complete(int levelNumber);

    /// Levels ended (won or lost) since launch; the app stops after --levels N of them.
    inline static int levels_ended = 0;

    static void register_type(jr::TypeRegistry& r);

  private:
    // What the content check refuses beyond the fields' own rules: an Error naming the field.
    jr::Result<void> check_fit() const;
    int _ya_count = 0;
    /// The level count (`_lvl_N`) chosen on the level panel and played instead of the stored one;
    /// -1 for none.
    int _lvl_Pick = -1;

    // State that ie_A keeps across frames.
    float _t = 0;
    jr::Ref<FINISH> _FINISH;
    float _max_road = 0;
    float _f_Batut = 0;
    double ready_at_ = 0; // unscaled clock when the level was ready, for the report

    jr::Seq ie_A();
    jr::Seq ie_stop_Confeti();
    /// Finale from the finish hand-over to the result wait; true when it reached the result wait.
    jr::Seq ie_Finish();

    /// "_lvl_N" as stored; 0 for a value that is no level count.
    int stored_level_count() const;
    void choose_level();
    void report_level_start();
    void report_level_end(int level, const char* result);
    /// The level numbered `number` (from 1) as the reports name it.
    LevelId level_id(int number) const { return {number, _lvl_Real, _lvl_Color}; }
    /// Adds the level's end to the run report, when the app keeps one.
    void record_level_end(int number, const char* result, float points, float multiplier, float height,
                          bool chest);
    void build_level();
    void level_ready();
    void set_timing(float scale, float step_factor);
    /// Normal speed, the next level number, and the three level counters saved.
    void advance_level();
    /// The result card's level number, the total score saved, and the level's score logged.
    void save_score();
    /// Shows the confetti; it hides itself 5 s later.
    void show_confetti();
    /// Shows or hides the finale's tap cue.
    void show_tap_cue(bool on);
};
