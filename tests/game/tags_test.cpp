// The shipped content against the table of names the code tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/tags.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/type_registry.h"
#include "support/all_types.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One authored object as a test sees it.
struct Authored {
    std::string where; // file and object path
    std::string name;
    bool root;           // a template's root, renamed by whatever spawns it
    bool silent_trigger; // a trigger volume with no behaviour to hear what enters it
};

bool has_component(const json& o, const char* type) {
    for (const json& c : o.value("components", json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

bool has_behaviour(const json& o) {
    for (const json& c : o.value("components", json::array())) {
        const jr::ComponentType* t = jr::TypeRegistry::instance().find(c.value("type", ""));
        if (t && dynamic_cast<jr::Behaviour*>(t->create().get())) return true;
    }
    return false;
}

bool has_trigger(const json& o) {
    for (const json& c : o.value("components", json::array()))
        if (c.value("trigger", false)) return true;
    return false;
}

// `body_heard`: the object carrying the body of this object's colliders has a behaviour, which
// hears the trigger reports of all of them.
void collect(const json& o, const std::string& where, bool root, bool body_heard,
             std::vector<Authored>& out) {
    const std::string name = o.value("name", "");
    const std::string path = where + "/" + name;
    if (has_component(o, "Body")) body_heard = has_behaviour(o);
    out.push_back({path, name, root, has_trigger(o) && !has_behaviour(o) && !body_heard});
    for (const json& c : o.value("children", json::array())) collect(c, path, false, body_heard, out);
}

std::vector<Authored> shipped_objects() {
    jr::test::register_all_types();
    std::vector<Authored> out;
    const fs::path assets = JETRUN_SOURCE_DIR "/assets";
    for (const char* kind : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(assets / kind)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const json file = json::parse(in);
            const std::string where = fs::relative(entry.path(), assets).string() + ":";
            if (file.contains("object")) collect(file["object"], where, true, false, out);
            for (const json& o : file.value("objects", json::array())) collect(o, where, false, false, out);
        }
    return out;
}

bool is_tag(const std::string& name) {
    return std::any_of(tag::kAll.begin(), tag::kAll.end(),
                       [&](const tag::Entry& e) { return e.name == name; });
}

// The name in lower case without blanks: two names alike in this are the same to a reader.
std::string loose(std::string_view name) {
    std::string s;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(Tags, EveryTriggerThatActsByItsNameAloneCarriesATagTheCodeTests) {
    // NOTE: such a volume does something only when a handler elsewhere tests its name (the runner's
    // pick-ups and hazards): under any other name it is dead weight, or a tag misspelt.
    for (const Authored& a : shipped_objects())
        if (a.silent_trigger && !a.root && !is_tag(a.name))
            ADD_FAILURE() << a.where << ": \"" << a.name << "\" is no tag";
}

TEST(Tags, NoNameIsATagSpelledAlmostRight) {
    for (const Authored& a : shipped_objects())
        for (const tag::Entry& e : tag::kAll)
            if (a.name != e.name && loose(a.name) == loose(e.name))
                ADD_FAILURE() << a.where << ": \"" << a.name << "\" is not the tag \"" << e.name << "\"";
}

TEST(Tags, EveryTagTheContentMustGiveIsOnSomeObject) {
    std::set<std::string> names;
    for (const Authored& a : shipped_objects()) names.insert(a.name);
    for (const tag::Entry& e : tag::kAll)
        if (e.in_content && !names.count(std::string(e.name)))
            ADD_FAILURE() << "no object is named \"" << e.name << "\"";
}

} // namespace
