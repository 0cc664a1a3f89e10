#include "platform/render/texture_cache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "platform/render/image_file.h"
#include "platform/scene/log.h"

namespace jr {
namespace {
GLuint upload(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    // The new texture stays bound to the active unit, replacing whatever the caller had there.
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A mipmap filter on a texture without mipmaps would make it incomplete, and it would sample
    // as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}
} // namespace

TextureCache::~TextureCache() {
    // Names that failed to load hold white_ itself, so it is skipped here and deleted once below.
    for (auto& [name, t] : loaded_)
        if (t != white_) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
}

void TextureCache::init(std::string folder) {
    folder_ = std::move(folder);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white, false);
}

unsigned TextureCache::get(const std::string& name) {
    if (name.empty()) return white_;
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second;
    const std::string path = folder_ + "/" + texture_file(name);
    ImageRgba image;
    GLuint t = white_;
    const Result<void> read = read_image(path, image);
    if (read) {
        // Rows bottom first, so that texture coordinate (0, 0) is the image's bottom-left.
        const std::size_t row = static_cast<std::size_t>(image.width) * 4;
        std::vector<std::uint8_t> flipped(image.pixels.size());
        for (int y = 0; y < image.height; ++y)
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                        row,
                        flipped.begin() + static_cast<std::ptrdiff_t>(
                                              row * static_cast<std::size_t>(image.height - 1 - y)));
        t = upload(image.width, image.height, flipped.data(), true);
    } else {
        warn("texture \"" + name + "\" drawn white: " + read.error());
    }
    loaded_.emplace(name, t);
    return t;
}

} // namespace jr
