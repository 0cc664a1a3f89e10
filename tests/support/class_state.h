#pragma once
// Test helper: the game's class-level state outlives scenes by design; a test that wants to start
// as a new process would clears it first.
#include "game/ALL.h"
#include "input/JOY.h"

namespace jr::test {

/// Clears the joystick's class-level arrays and the level-end count, as a new process has them.
inline void forget_class_state() {
    JOY::_b_Lost = {};
    JOY::_b_Began = {};
    JOY::_b_Touch = {};
    JOY::_b_Ended = {};
    JOY::_v_Start = {};
    JOY::_v_Lost = {};
    JOY::_v_Speed = {};
    JOY::_v_Norm = {};
    JOY::_v_Real = {};
    JOY::_v_Delta = {};
    JOY::_v_End = {};
    JOY::_f_Time = {};
    JOY::_i_Azim = {};
    ALL::levels_ended = 0;
}

} // namespace jr::test
