#include "platform/store/prefs_store.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/scene/json_number.h"
#include "platform/scene/log.h"
#include "platform/store/persist.h"

namespace jr {
namespace fs = std::filesystem;

PrefsStore::PrefsStore(fs::path dir) : dir_(std::move(dir)), file_(dir_ / "prefs.json") {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) warn("cannot create the data folder " + dir_.string() + ": " + ec.message());
    load();
}

bool PrefsStore::parse(std::string_view text, std::map<std::string, int>& ints,
                       std::map<std::string, float>& floats, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (auto& [section, body] : j.items()) {
        if (section != "int" && section != "float") {
            error = "unknown section \"" + section + "\"";
            return false;
        }
        if (!body.is_object()) {
            error = "section \"" + section + "\" is not an object";
            return false;
        }
        for (auto& [key, v] : body.items()) {
            if (section == "int") {
                if (!json_fits<int>(v)) {
                    error = "int key \"" + key + "\" does not hold a 32-bit integer";
                    return false;
                }
                ints[key] = v.get<int>();
            } else {
                // NOTE: beyond a float's range it would round to infinity, which the file cannot hold (it
                // would be written as null, and the next launch would find the file corrupt).
                if (!json_fits<float>(v)) {
                    error = "float key \"" + key + "\" does not hold a number in the range of a float";
                    return false;
                }
                floats[key] = v.get<float>();
            }
        }
    }
    return true;
}

void PrefsStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::string error;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    bool ok = false;
    if (!in) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else {
        std::ostringstream ss;
        ss << in.rdbuf();
        ok = parse(ss.str(), ints, floats, error);
    }
    if (ok) {
        ints_.insert(ints.begin(), ints.end());
        floats_.insert(floats.begin(), floats.end());
        return;
    }
    const fs::path aside = file_.string() + ".corrupt";
    fs::rename(file_, aside, ec);
    if (ec) {
        writable_ = false;
        warn("preferences " + file_.string() + " " + error + " and could not be kept aside (" + ec.message() +
             "); starting from defaults without saving");
        return;
    }
    warn("preferences " + file_.string() + " " + error + "; kept aside as " + aside.string() +
         ", starting from defaults");
}

int PrefsStore::get_int(std::string_view key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

void PrefsStore::set_int(std::string_view key, int value) {
    ints_[std::string(key)] = value;
    save();
}

void PrefsStore::set_float(std::string_view key, float value) {
    // NOTE: the file cannot hold NaN or infinity (JSON would write null, and the next launch would
    // find the file corrupt and lose every key): the old value stays.
    if (!std::isfinite(value)) {
        warn("preference \"" + std::string(key) + "\" not saved: " + num(value) + " is not a finite number");
        return;
    }
    floats_[std::string(key)] = value;
    save();
}

void PrefsStore::clear() {
    ints_.clear();
    floats_.clear();
    save();
}

namespace {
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
} // namespace

void PrefsStore::save() {
    if (!writable_) return;
    nlohmann::ordered_json j;
    j["int"] = nlohmann::ordered_json::object();
    j["float"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : ints_) j["int"][k] = v;
    // NOTE: through the float's shortest text, so 12.95f is written as 12.95, not 12.949999809265137.
    for (auto& [k, v] : floats_) j["float"][k] = std::stod(num(v));
    const std::string text = j.dump(2) + "\n";

    const std::string tmp = file_.string() + ".tmp";
    auto fail = [&](const char* what) {
        write_ok_ = false;
        warn(std::string("cannot save preferences (") + what + " " + tmp + ": " + std::strerror(errno) + ")");
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("write");
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("rename");
    }
    // The rename itself is durable only once the folder entry is on disk.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    persist_data_files();
    write_ok_ = true;
}

} // namespace jr
