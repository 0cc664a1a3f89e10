#pragma once
// The outcome of anything in the engine that can fail for reasons outside the program (content, files,
// the platform): a value, or a message that names what is wrong and where. Results carry the message
// up to the one place that prints it; mistakes in the program itself are asserts (scene/assert.h).
//
//   Result<ContentSet> content = load_content("assets");
//   if (!content) { std::cerr << content.error() << '\n'; return 2; }
//   Result<std::unique_ptr<Window>> window = Window::open(config);
//   if (!window) return fail("cannot open a window: " + window.error());
#include <string>
#include <utility>
#include <variant>

namespace jr {

/// What went wrong, ready to print ("assets/scenes/game.json: object \"Canvas\", field ...").
struct Error {
    std::string message;
};

/// A value of T, or an Error.
template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error e) : v_(std::move(e)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    /// The value; only when ok().
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    /// The message; empty when ok(), as for Result<void>.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(v_).message;
    }

  private:
    std::variant<T, Error> v_;
};

/// Success, or an Error.
template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error e) : ok_(false), error_(std::move(e.message)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    /// The message; empty when ok().
    const std::string& error() const { return error_; }

  private:
    bool ok_ = true;
    std::string error_;
};

} // namespace jr
