#include "platform/services/append_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/store/persist.h"

namespace jr {

bool append_to_file(const std::filesystem::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
    }
    if (!out) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    persist_data_files();
    return true;
}

} // namespace jr
