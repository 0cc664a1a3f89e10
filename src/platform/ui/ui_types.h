#pragma once
// Registers the UI components (Canvas, UIRect, UIGroup, Label, Image, Panel, RawImage, Button,
// InputField) with the field registry, so content can name them.
namespace jr {

class TypeRegistry;

void register_ui_types(TypeRegistry& registry);

} // namespace jr
