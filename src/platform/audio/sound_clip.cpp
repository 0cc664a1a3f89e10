#include "platform/audio/sound_clip.h"

#include <cstring>

#include "platform/store/regular_file.h"

namespace jr {
namespace {

std::uint32_t u32(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t u16(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

Error bad(const std::string& what) {
    return Error{what};
}

} // namespace

Result<SoundClip> parse_wav(std::string_view name, std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return bad("not a WAV file");
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body)
            return bad("chunk \"" + std::string(id) + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return bad("format chunk too short");
            const std::uint16_t format = u16(b, body), channels = u16(b, body + 2), bits = u16(b, body + 14);
            const std::uint32_t rate = u32(b, body + 4);
            if (format != 1)
                return bad("expected PCM samples (format 1), got format " + std::to_string(format));
            if (channels != 1) return bad("expected one channel, got " + std::to_string(channels));
            if (bits != 16) return bad("expected 16-bit samples, got " + std::to_string(bits));
            if (rate != static_cast<std::uint32_t>(kSampleRate))
                return bad("expected " + std::to_string(kSampleRate) + " samples a second, got " +
                           std::to_string(rate));
            have_format = true;
        } else if (id == "data") {
            if (!have_format) return bad("the data chunk comes before the format chunk");
            if (size < 2) return bad("no samples");
            SoundClip clip{std::string(name), std::vector<std::int16_t>(size / 2)};
            // NOTE: WAV samples are little-endian, as is every platform the game builds for.
            std::memcpy(clip.samples.data(), b.data() + body, clip.samples.size() * 2);
            return clip;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return bad(have_format ? "no data chunk" : "no format chunk");
}

Result<SoundClip> read_wav(const std::filesystem::path& path) {
    Result<std::string> text = read_regular_file(path, kMaxContentFileBytes);
    if (!text)
        return Error{path.generic_string() + ": cannot read the file" +
                     (text.error().starts_with("is ") ? ": it " + text.error() : "")};
    Result<SoundClip> clip = parse_wav(path.stem().string(), text.value());
    if (!clip) return Error{path.generic_string() + ": " + clip.error()};
    return clip;
}

} // namespace jr
