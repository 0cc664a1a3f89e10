#pragma once
// The game's one door to the speaker: every part plays its sounds through SoundController::play()
// (and loops through loop()), by the names of the files in assets/sounds. It starts the music
// before its first frame. The player may turn sound off with the canvas switch beside the
// vibration switch (operation "SoundController.fn_Switch"); the choice is kept in the preference
// store as int "_b_Sound" (1 on, 0 off, on when missing), and while it is off nothing is played,
// not even the music. Loops asked for while sound is off start when it is turned on again.
//
//   SoundController::play("coin");
//   SoundController::loop("rocket", true);
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Audio;
class Image;
class Label;
} // namespace jr

class SoundController : public jr::Behaviour {
  public:
    /// The live controller.
    inline static jr::Ref<SoundController> _;
    /// Preference key of the player's choice.
    static constexpr const char* kPrefKey = "_b_Sound";

    /// The switch's text ("SND ON" / "SND OFF") and face, coloured `_col_On` / `_col_Off` (optional).
    jr::Ref<jr::Label> _txt_Switch;
    jr::Ref<jr::Image> _img_Switch;
    jr::Color _col_On{1, 1, 1, 1};
    jr::Color _col_Off{0.5f, 0.5f, 0.5f, 1};
    /// The music played in a loop while sound is on, and its loudness (1: as recorded).
    std::string _snd_Music = "music";
    float _f_Music = 0.35f;
    /// Loudness of every other sound.
    float _f_Effects = 0.8f;

    /// Plays sound `name` once, through the live controller; nothing when there is none or sound is off.
    static void play(std::string_view name);
    /// Starts or stops sound `name` as a loop, through the live controller.
    static void loop(std::string_view name, bool on);

    /// Whether sound is on (the stored choice, read before the first frame).
    bool sound_on() const { return _b_Sound; }
    /// Turns sound on or off, stores the choice and shows it on the switch.
    void fn_Sound(bool on);
    /// Flips the choice (the canvas switch calls it).
    void fn_Switch() { fn_Sound(!_b_Sound); }

    void on_create() override;
    void on_start() override;
    void on_destroy() override;

    /// Registers "SoundController" for content and binds "SoundController.fn_Switch" for UI controls.
    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Audio* audio() const;
    void set_loop(int id, bool on);
    void show_switch();

    bool _b_Sound = true;
    std::vector<bool> wanted_; // by sound: the loops the game asked for, played while sound is on
};
