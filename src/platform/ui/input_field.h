#pragma once
// A text box: a click focuses it, typed text goes into it (the window delivers the keys), and the
// Return key or a click elsewhere ends the edit, calling `on_end_edit` with the text. While its text
// is empty the field shows the placeholder Label on its child 0; otherwise it draws its text itself.
//
//   field->placeholder()->set_text("1 - 12");
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/operation_name.h"
#include "platform/ui/text_align.h"

namespace jr {

class Label;
class TypeRegistry;

class InputField final : public Component {
  public:
    /// Gives up the focus.
    ~InputField() override;

    /// The text typed so far (or set by the game).
    const std::string& text() const { return text_; }
    void set_text(const std::string& text) { text_ = text; }

    /// Look of the typed text.
    float font_size = 64;
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAlign align = TextAlign::Center;
    /// Called with the text (a JSON string) when an edit ends.
    OperationName on_end_edit;
    /// Longest text accepted from typing, in bytes.
    int max_length = 32;

    /// The Label on child 0, or nullptr.
    Label* placeholder() const;

    /// The field that takes typed text now, or nullptr.
    static InputField* focused();
    /// Makes this field take typed text (ending the edit of another one).
    void focus();
    /// Ends the edit of the focused field, if any: unfocuses it and calls its on_end_edit.
    static void end_edit();
    /// Typed text (UTF-8), appended while the field has room.
    void type(const std::string& text);
    /// Removes the last character (Backspace).
    void erase_last();

    /// Registers "InputField" for content.
    static void register_type(TypeRegistry& r);

  protected:
    void on_deactivated() override;

  private:
    std::string text_;
};

} // namespace jr
