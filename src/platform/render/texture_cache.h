#pragma once
// Textures by name, read from the textures folder on first use and kept (engine-internal).
// Texture coordinates follow the usual convention: (0, 0) is the image's bottom-left corner.
#include <string>
#include <unordered_map>

namespace jr {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Makes the white fallback texture; later names are looked up under `folder`.
    void init(std::string folder);
    /// A 1 × 1 white texture.
    unsigned white() const { return white_; }
    /// The texture in `<folder>/<name>` (".png" added when the name has no extension); white, with
    /// one warning, when the file cannot be read. An empty name is white.
    unsigned get(const std::string& name);

  private:
    std::string folder_;
    unsigned white_ = 0;
    std::unordered_map<std::string, unsigned> loaded_;
};

} // namespace jr
