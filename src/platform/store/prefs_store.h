#pragma once
// The preference store: int and float keys kept in <data dir>/prefs.json as
// {"int": {"_lvl_N": 1}, "float": {"_real_Score": 57.0}}. Every change rewrites the file atomically
// (temporary file in the same folder, fsync, rename, fsync of the folder), so a crash at any moment
// leaves the old or the new file. A corrupt or unreadable file is kept aside as prefs.json.corrupt,
// a warning is logged, and the store starts empty. Missing keys read 0 / 0.0.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace jr {

class PrefsStore {
  public:
    /// Opens (or starts) the store in `dir`, creating the folder if needed.
    explicit PrefsStore(std::filesystem::path dir);

    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    bool has_int(std::string_view key) const { return ints_.count(std::string(key)) > 0; }
    bool has_float(std::string_view key) const { return floats_.count(std::string(key)) > 0; }
    /// Stores and rewrites the file.
    void set_int(std::string_view key, int value);
    /// Stores and rewrites the file; a NaN or an infinity is refused with a warning (the key keeps
    /// its value).
    void set_float(std::string_view key, float value);
    /// Removes every key and rewrites the file.
    void clear();

    const std::filesystem::path& file() const { return file_; }
    /// False when the last rewrite failed (the reason went to the warning log).
    bool last_write_ok() const { return write_ok_; }
    /// False when the file on disk could neither be read nor moved aside: nothing is written then,
    /// so that whatever it holds is not overwritten.
    bool writable() const { return writable_; }

    /// Parses the file's text; returns false with `error` set when it is not a valid store.
    static bool parse(std::string_view text, std::map<std::string, int>& ints,
                      std::map<std::string, float>& floats, std::string& error);

  private:
    void load();
    void save();

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    bool write_ok_ = true;
    bool writable_ = true;
};

} // namespace jr
