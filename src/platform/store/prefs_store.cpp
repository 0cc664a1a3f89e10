#include "platform/store/prefs_store.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/scene/json_number.h"
#include "platform/scene/log.h"
#include "platform/store/persist.h"
#include "platform/store/regular_file.h"

namespace jr {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".tmp";
// Copies kept aside of files that did not load, before the store stops keeping more.
constexpr int kMaxKeptAside = 1000;

bool write_all(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The pid in a temporary's name "prefs.json.<pid>.<n>.tmp", or 0 when the name is not one of ours.
long temp_owner(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() + 1 + std::strlen(kTempSuffix) ||
        name.compare(0, base.size(), base) != 0 || name[base.size()] != '.' || !name.ends_with(kTempSuffix))
        return 0;
    long pid = 0;
    for (std::size_t i = base.size() + 1; i < name.size() && name[i] != '.'; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

} // namespace

PrefsStore::PrefsStore(fs::path dir) : dir_(std::move(dir)), file_(dir_ / "prefs.json") {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) warn("cannot create the data folder " + dir_.string() + ": " + ec.message());
    load();
    remove_stale_temporaries();
}

PrefsStore::~PrefsStore() {
    if (!write_ok_) dirty_ = true; // a last try for what a failed rewrite left out
    commit();
}

Result<PrefsStore::Values> PrefsStore::parse(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return Error{"not valid JSON"};
    if (!j.is_object()) return Error{"not a JSON object"};
    Values values;
    for (auto& [section, body] : j.items()) {
        if (section != "int" && section != "float") return Error{"unknown section \"" + section + "\""};
        if (!body.is_object()) return Error{"section \"" + section + "\" is not an object"};
        for (auto& [key, v] : body.items()) {
            if (section == "int") {
                if (!json_fits<int>(v))
                    return Error{"int key \"" + key + "\" does not hold a 32-bit integer"};
                values.ints.emplace_hint(values.ints.end(), key, v.get<int>());
            } else {
                // NOTE: beyond a float's range it would round to infinity, which the file cannot hold (it
                // would be written as null, and the next launch would find the file corrupt).
                if (!json_fits<float>(v))
                    return Error{"float key \"" + key + "\" does not hold a number in the range of a float"};
                values.floats.emplace_hint(values.floats.end(), key, v.get<float>());
            }
        }
    }
    return values;
}

void PrefsStore::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    Result<std::string> text = read_regular_file(file_, kMaxFileBytes);
    if (!text) return keep_aside(text.error());
    Result<Values> values = parse(text.value());
    if (!values) return keep_aside(values.error());
    ints_.insert(values->ints.begin(), values->ints.end());
    floats_.insert(values->floats.begin(), values->floats.end());
}

void PrefsStore::keep_aside(const std::string& error) {
    // NOTE: an earlier copy may be the only trace of progress a player lost: never overwrite one.
    std::error_code ec;
    std::string aside = file_.string() + ".corrupt";
    for (int i = 1; fs::exists(fs::symlink_status(aside, ec)) && i <= kMaxKeptAside; ++i)
        aside = file_.string() + ".corrupt." + std::to_string(i);
    if (fs::exists(fs::symlink_status(aside, ec))) {
        writable_ = false;
        warn("preferences " + file_.string() + " " + error + " and " + std::to_string(kMaxKeptAside) +
             " copies are already kept aside; starting from defaults without saving");
        return;
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        writable_ = false;
        warn("preferences " + file_.string() + " " + error + " and could not be kept aside (" + ec.message() +
             "); starting from defaults without saving");
        return;
    }
    warn("preferences " + file_.string() + " " + error + "; kept aside as " + aside +
         ", starting from defaults");
}

void PrefsStore::remove_stale_temporaries() {
    // A writer killed between creating its temporary and renaming it leaves the temporary behind;
    // one whose process is gone is of no use to anyone.
    std::error_code ec;
    const std::string base = file_.filename().string();
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = temp_owner(it->path().filename().string(), base);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

int PrefsStore::get_int(std::string_view key, int fallback) const {
    // std::less<> lets find() take the string_view directly, without building a std::string.
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

void PrefsStore::set_int(std::string_view key, int value) {
    ints_[std::string(key)] = value;
    dirty_ = true;
}

void PrefsStore::set_float(std::string_view key, float value) {
    // NOTE: the file cannot hold NaN or infinity (JSON would write null, and the next launch would
    // find the file corrupt and lose every key): the old value stays.
    if (!std::isfinite(value)) {
        warn("preference \"" + std::string(key) + "\" not saved: " + num(value) + " is not a finite number");
        return;
    }
    floats_[std::string(key)] = value;
    dirty_ = true;
}

void PrefsStore::clear() {
    ints_.clear();
    floats_.clear();
    dirty_ = true;
}

std::string PrefsStore::format(const std::map<std::string, int, std::less<>>& ints,
                               const std::map<std::string, float, std::less<>>& floats) {
    // NOTE: written member by member: building one JSON object of n keys and dumping it costs n^2 in
    // an ordered object, and the layout is the one a dump(2) of it gave.
    std::string out = "{\n  \"int\": {";
    const char* sep = "\n";
    for (const auto& [k, v] : ints) {
        out += sep;
        out += "    " + nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               ": " + std::to_string(v);
        sep = ",\n";
    }
    out += ints.empty() ? "}" : "\n  }";
    out += ",\n  \"float\": {";
    sep = "\n";
    for (const auto& [k, v] : floats) {
        out += sep;
        // NOTE: through the float's shortest text, so 12.95f is written as 12.95, not 12.949999809265137.
        out += "    " + nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               ": " + nlohmann::json(std::stod(num(v))).dump();
        sep = ",\n";
    }
    out += floats.empty() ? "}" : "\n  }";
    out += "\n}\n";
    return out;
}

void PrefsStore::commit() {
    if (!dirty_ || !writable_) return;
    const std::string text = format(ints_, floats_);

    // NOTE: a name of its own, created exclusively: a second process on the same folder must not
    // truncate a temporary this one is about to rename into place.
    static unsigned counter = 0;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp =
            file_.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + kTempSuffix;
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    // NOTE: a failed rewrite is tried again with the next change (every rewrite holds every key), not
    // every frame: a full disk would otherwise log a warning sixty times a second.
    auto fail = [&](const char* what) {
        dirty_ = false;
        write_ok_ = false;
        warn(std::string("cannot save preferences (") + what + " " + tmp + ": " + std::strerror(errno) + ")");
    };
    if (fd < 0) return fail("open");
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("write");
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("rename");
    }
    // The rename itself is durable only once the folder entry is on disk.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    persist_data_files();
    dirty_ = false;
    write_ok_ = true;
}

} // namespace jr
