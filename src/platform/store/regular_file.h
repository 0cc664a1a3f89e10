#pragma once
// Reading a whole file that someone outside the game may have put there (a script, a recorded run,
// the saved preferences, the content): only a regular file is read, never more than a stated size,
// and opening never waits (a FIFO in its place would otherwise block the game for ever).
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/scene/result.h"

namespace jr {

/// The largest content file (scene, template, material, curve, clip set, sound, font) that is read:
/// the shipped ones are under 1 MB, a scene of a million objects some 20 MB.
constexpr std::uint64_t kMaxContentFileBytes = 256ull << 20;

/// The text of `file` when it is a regular file of at most `max_bytes`; otherwise an Error saying why
/// ("is a folder, not a file", "is 70000000 bytes, more than the 67108864 allowed").
Result<std::string> read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes);

} // namespace jr
