#pragma once
// The game's panels as the bot reads them: which one is open, and where to tap to close it.
#include "platform/scene/math.h"

namespace jr {
class Scene;
class SceneObject;
} // namespace jr
class ALL;

namespace bot {

/// The control that closes whichever panel is open, or nullptr when none is.
jr::SceneObject* panel_button(ALL& all);
/// Where `button` is drawn on a screen of size `screen` this frame (the screen's middle when not).
jr::Vec2 button_point(jr::Scene& scene, jr::SceneObject& button, jr::Vec2 screen);

} // namespace bot
