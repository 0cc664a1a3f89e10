#pragma once
// The root of a UI tree, drawn over the 3D scene. Layout is authored for a 1080 × 1920 reference
// screen and scaled to the real one, keeping its aspect: by the width on a portrait screen of 9:16
// or taller, by the height on a wider one. Canvases draw in ascending sort_order, then in scene order.
//
// Each frame the canvas hands the pointer (mouse button 0, which the first finger also drives) from
// the scene's Input service to its buttons and input fields: a press goes to the topmost Image,
// Panel, RawImage, Button or InputField under the pointer, and reaches the button or field on that
// object or its nearest ancestor; anything else there swallows the press. A press that lands on
// any of them is the UI's: the canvas claims it from the Input service until its release, so
// behaviours that read the pointer after the canvas in the frame (the joystick, the player) never
// see it. Only a press on no UI at all reaches the game.
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {

class Button;
class TypeRegistry;

class Canvas final : public Behaviour {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    /// Canvases with a higher sort order draw over those with a lower one.
    int sort_order = 0;

    /// Screen pixels per reference pixel on a screen of `screen` pixels.
    static float scale_for(Vec2 screen);

    /// The object whose Button or InputField takes a press at `p` (pixels, origin bottom-left), or nullptr.
    SceneObject* pick(Vec2 screen, Vec2 p) const;
    /// The topmost object at `p` that takes the pointer (Image, Panel, RawImage, Button, InputField), or
    /// nullptr.
    SceneObject* top_at(Vec2 screen, Vec2 p) const;

    /// Delivers this frame's press and release to the buttons and fields.
    void on_frame() override;

    /// Registers "Canvas" for content.
    static void register_type(TypeRegistry& r);

  private:
    Ref<Button> pressed_;
};

} // namespace jr
