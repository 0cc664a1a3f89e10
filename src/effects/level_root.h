#pragma once
// Where the effects put what they spawn, and when they must stay silent.
#include "game/ALL.h"

namespace fx {

/// The current level root: spawned effects live under it and go with the level (nullptr: none).
inline jr::SceneObject* level_root() {
    const ALL* all = ALL::_.get();
    return all ? all->_cur_LEVEL.get() : nullptr;
}

/// True while the game manager replaces a level or the application quits.
inline bool tearing_down() {
    const ALL* all = ALL::_.get();
    return all && all->_b_isApplicationQuitting;
}

} // namespace fx
