#pragma once
// The touch joystick: turns each frame's touches (or mouse button 0 when no finger is down) into
// per-slot drag state. Slot 0 gets every event, slot 1 the events in the left half of the screen,
// slot 2 those in the right half. It refreshes in its late per-frame step, so whoever reads it
// during a frame sees the previous frame's input.
//
//   if (JOY::_b_Touch[0]) steer(JOY::_->_v_3d_Delta[0].x);
//   if (JOY::_b_Ended[0]) release();
//
// Screen vectors are pixels or screen widths (W: pixels / screen width, for x and y alike); the
// `_v_3d_` copies put them on the ground plane as (x, 0, y).
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/behaviour.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/math.h"

class JOY : public jr::Behaviour {
  public:
    /// Names of the button flags.
    enum class en_But { Fire_1 = 0, Fire_2 = 1, WalkToggle = 2, Use = 3, DiveRoll = 4, Jump = 5 };

    /// The live joystick.
    inline static jr::Ref<JOY> _;

    // NOTE: class-level state outlives scene reloads on purpose; nothing ever clears it.
    /// Allocated with the others; nothing writes or reads it.
    inline static std::array<bool, 9> _b_Lost{};
    /// The slot's last event was a press that began.
    inline static std::array<bool, 9> _b_Began{};
    /// The slot's last event was a held pointer.
    inline static std::array<bool, 9> _b_Touch{};
    /// The slot's last event was a release.
    inline static std::array<bool, 9> _b_Ended{};
    /// Where the slot's latest press began, pixels.
    inline static std::array<jr::Vec3, 9> _v_Start{};
    /// Point of the slot's last event, pixels.
    inline static std::array<jr::Vec3, 9> _v_Lost{};
    /// Movement of the previous held event per second of frame time, W per second.
    inline static std::array<jr::Vec3, 9> _v_Speed{};
    /// Unit drag direction while held beyond the dead zone, else zero.
    inline static std::array<jr::Vec3, 9> _v_Norm{};
    /// Drag from the press point while held, W; else zero.
    inline static std::array<jr::Vec3, 9> _v_Real{};
    /// Movement since the slot's previous event while held, W; else zero.
    inline static std::array<jr::Vec3, 9> _v_Delta{};
    /// Direction of the last held event; after a release, the direction at release.
    inline static std::array<jr::Vec3, 9> _v_End{};
    /// Seconds since the slot's latest press.
    inline static std::array<float, 9> _f_Time{};
    /// Allocated with the others; nothing writes or reads it.
    inline static std::array<int, 9> _i_Azim{};

    /// Ground-plane copy of _v_Delta.
    std::array<jr::Vec3, 9> _v_3d_Delta{};
    /// Ground-plane copy of _v_Norm.
    std::array<jr::Vec3, 9> _v_3d_Norm{};
    /// Ground-plane copy of _v_End.
    std::array<jr::Vec3, 9> _v_3d_End{};
    /// Ground-plane copy of _v_Real.
    std::array<jr::Vec3, 9> _v_3d_Real{};
    /// Authored on the scene object; nothing reads it.
    en_But _Enum = en_But::Fire_1;
    /// Button flags raised by fn_But_Dw and lowered by fn_But_Up.
    std::array<bool, 5> _b_But{};

    /// Reloads the game scene.
    void fn_Reset();
    /// Raises button flag `_i` (0 to 4; other indices change nothing).
    void fn_But_Dw(int _i);
    /// Lowers button flag `_i` (0 to 4; other indices change nothing).
    void fn_But_Up(int _i);

    void on_create() override;
    void on_late_frame() override;

    /// Registers "JOY" for content and binds "JOY.fn_Reset", "JOY.fn_But_Dw" and "JOY.fn_But_Up"
    /// (argument: the button number) for UI controls.
    static void register_type(jr::TypeRegistry& r);

  private:
    void fn_Event(int _i, bool _b_begin, bool _b_touch, bool _b_ended, jr::Vec3 _vvv);
    void fn_Normal(int _i, jr::Vec3 _vvv, bool _b_begin, bool _b_touch, bool _b_ended);
    float screen_width() const;
};

/// en_But in content: its name ("Use") or its number.
template <> struct jr::FieldTraits<JOY::en_But> {
    static void copy(JOY::en_But& d, const JOY::en_But& s, const CloneMap&) { d = s; }
    static Result<void> load(JOY::en_But& d, const nlohmann::json& j, const RefResolver&);
    static nlohmann::json dump(const JOY::en_But& v);
};
