#pragma once
// Walks a canvas's UI tree in drawing order, resolving each object's rectangle and alpha; used to
// draw the UI and to find what the pointer is on. An object's local scale (x, y) scales it and its
// children about its pivot, so a bar whose x scale runs from 0 to 1 fills up from its pivot.
#include "platform/scene/math.h"
#include "platform/ui/rect.h"

namespace jr {

class Canvas;
class SceneObject;

/// One UI object as it is drawn this frame.
struct UINode {
    SceneObject* object = nullptr;
    /// Its rectangle in screen pixels.
    Rect rect;
    /// The alpha of every UI group above it and on it, multiplied.
    float alpha = 1;
    /// Screen pixels per reference pixel (the canvas's scale times the objects' scales; the smaller
    /// axis where they differ).
    float scale = 1;
    /// It lies on or under a button that is held down.
    bool pressed = false;
};

/// Receives the nodes of a walk.
class UIVisitor {
  public:
    virtual ~UIVisitor() = default;
    virtual void visit(const UINode& node) = 0;
};

/// Visits the canvas's object and its active descendants, each before its children, on a screen of
/// `screen` pixels. The placeholder of an input field that holds text is skipped.
void walk_ui(const Canvas& canvas, Vec2 screen, UIVisitor& visitor);

} // namespace jr
