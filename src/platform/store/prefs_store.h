#pragma once
// The preference store: int and float keys kept in <data dir>/prefs.json as
// {"int": {"_lvl_N": 1}, "float": {"_real_Score": 57.0}}. Changes are kept in memory until
// commit(), which the session calls once at the end of every frame: all the changes of one frame
// reach the disk in one atomic rewrite (a temporary file of a name no other writer uses, in the same
// folder, fsync, rename, fsync of the folder), so a crash at any moment leaves the file as it was
// after some whole frame. A corrupt or unreadable file is kept aside as prefs.json.corrupt (or
// prefs.json.corrupt.1, .2, ... when earlier copies are there: none is overwritten), a warning is
// logged, and the store starts empty. Missing keys read 0 / 0.0.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/result.h"

namespace jr {

class PrefsStore {
  public:
    /// The largest prefs.json the store reads; a larger one is kept aside like a corrupt one.
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

    /// Opens (or starts) the store in `dir`, creating the folder if needed.
    explicit PrefsStore(std::filesystem::path dir);
    /// Commits what is still pending.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    bool has_int(std::string_view key) const { return ints_.count(std::string(key)) > 0; }
    bool has_float(std::string_view key) const { return floats_.count(std::string(key)) > 0; }
    /// Stores a value; on disk at the next commit().
    void set_int(std::string_view key, int value);
    /// Stores a value; a NaN or an infinity is refused with a warning (the key keeps its value).
    void set_float(std::string_view key, float value);
    /// Removes every key.
    void clear();
    /// Writes every change since the last commit in one atomic rewrite; nothing when nothing changed.
    void commit();

    const std::filesystem::path& file() const { return file_; }
    /// False when the last rewrite failed (the reason went to the warning log).
    bool last_write_ok() const { return write_ok_; }
    /// False when the file on disk could neither be read nor moved aside: nothing is written then,
    /// so that whatever it holds is not overwritten.
    bool writable() const { return writable_; }

    /// The keys of a file's text, as parse() reads them.
    struct Values {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
    };
    /// Parses the file's text; an Error when it is not a valid store.
    static Result<Values> parse(std::string_view text);
    /// The file's text for these values (what commit() writes).
    static std::string format(const std::map<std::string, int, std::less<>>& ints,
                              const std::map<std::string, float, std::less<>>& floats);

  private:
    void load();
    void keep_aside(const std::string& error);
    void remove_stale_temporaries();

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    bool dirty_ = false;
    bool write_ok_ = true;
    bool writable_ = true;
};

} // namespace jr
