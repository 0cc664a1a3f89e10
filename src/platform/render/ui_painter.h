/*
 * Declares a visitor that is handed UI nodes through visit and holds what drawing them needs. It
 * keeps references, not copies, so the batch, texture cache and font atlas must outlive the
 * painter.
 */
#pragma once
// Draws the canvases' UI trees with the sprite batch (engine-internal).
#include "platform/render/font_atlas.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/ui_walk.h"

namespace jr {

class UIPainter final : public UIVisitor {
  public:
    UIPainter(SpriteBatch& batch, TextureCache& textures, const FontAtlas& font, unsigned font_texture)
        : batch_(batch), textures_(textures), font_(font), font_texture_(font_texture) {}

    void visit(const UINode& node) override;

  private:
    void label_text(const UINode& node, const std::string& text, float size, TextAlign align, Color color,
                    Color shadow, Color outline);

    SpriteBatch& batch_;
    TextureCache& textures_;
    const FontAtlas& font_;
    // Held as a plain number; the class declares no destructor that would release it.
    unsigned font_texture_;
};

} // namespace jr
