#pragma once
// A clickable UI rectangle: a press and a release of the pointer inside it call the game operation
// named by `on_click` with `argument`. `on_down` and `on_up` (optional) are called at the press and
// at its release, wherever the pointer is then. The canvas delivers the pointer (see canvas.h), and
// keeps the press from the game until it is released, so that a tap on a button never also steers
// the player or starts the run.
//
//   { "type": "Button", "on_click": "ALL.fn_but_Load_N", "argument": 3 }
#include <nlohmann/json.hpp>

#include "platform/scene/component.h"
#include "platform/ui/operation_name.h"

namespace jr {

class TypeRegistry;

class Button final : public Component {
  public:
    /// Operations called on a click, at the press and at the release (empty: none).
    OperationName on_click;
    OperationName on_down;
    OperationName on_up;
    /// Passed to each of the operations.
    nlohmann::json argument;
    /// A button that is not interactable ignores the pointer.
    bool interactable = true;

    /// Held down by the pointer now (drawn a little darker).
    bool pressed() const { return pressed_; }

    /// The pointer went down on the button.
    void press();
    /// The pointer that went down on it went up; `inside` says whether it is still over the button.
    void release(bool inside);

    /// Registers "Button" for content.
    static void register_type(TypeRegistry& r);
    /// Whether `argument` suits the operations named; an Error saying what is wrong with it.
    Result<void> check_argument(const RefResolver& refs) const;

  protected:
    void on_deactivated() override { pressed_ = false; }

  private:
    void invoke(const OperationName& op) const;
    bool pressed_ = false;
};

} // namespace jr
