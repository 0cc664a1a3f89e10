#include "platform/content/object_builder.h"

namespace jr {

// NOTE: keys are compared as views, which look at the length before the letters.
using namespace std::string_view_literals;

// What a file's references and messages depend on. Each scope lives on the heap because queued
// components keep its address while more files are added. `root` is null for a template until its
// header has been checked; nothing is queued before that.
struct ObjectBuilder::Scope {
    std::string file;
    SceneObject* root; // the template root, or the holder of a scene's roots
    bool in_template;
};

// Reference texts of one file: "@Board" and "@Board/Top/Left" anywhere; otherwise a path from a
// scene root in a scene file, and a path from the template root (its name first) in a template.
class ObjectBuilder::Resolver final : public RefResolver {
  public:
    Resolver(const ObjectBuilder& b, const Scope& s) : b_(b), s_(s) {}

    Result<SceneObject*> object(std::string_view text) const override {
        if (text.empty()) return Error{"empty reference (write null for none)"};
        if (text[0] == '@') {
            const std::size_t slash = text.find('/');
            const std::string_view name = text.substr(1, slash == std::string_view::npos ? slash : slash - 1);
            SceneObject* t = b_.find_template(name);
            if (!t) return Error{"no template \"@" + std::string(name) + "\""};
            if (slash == std::string_view::npos) return t;
            SceneObject* o = t->find(text.substr(slash + 1));
            if (!o)
                return Error{"no object \"" + std::string(text.substr(slash + 1)) + "\" in template \"@" +
                             std::string(name) + "\""};
            return o;
        }
        if (s_.in_template) {
            const std::size_t slash = text.find('/');
            SceneObject* o = nullptr;
            if (text.substr(0, slash) == s_.root->name)
                o = slash == std::string_view::npos ? s_.root : s_.root->find(text.substr(slash + 1));
            if (!o)
                return Error{"no object \"" + std::string(text) +
                             "\" in this template (its paths start with \"" + s_.root->name + "\")"};
            return o;
        }
        SceneObject* o = s_.root->find(text);
        if (!o) return Error{"no object \"" + std::string(text) + "\" in this scene"};
        return o;
    }

    Result<Object*> asset(std::string_view text, const std::type_info& type) const override {
        if (Object* a = b_.assets_.find(type, text)) return a;
        const std::string* kind = b_.assets_.kind_name(type);
        return Error{kind ? "no " + *kind + " \"" + std::string(text) + "\""
                          : "this field names an asset of a kind the content does not hold"};
    }

  private:
    const ObjectBuilder& b_;
    const Scope& s_;
};

ObjectBuilder::ObjectBuilder(Scene& scene, const Assets& assets) : scene_(scene), assets_(assets) {}

// Defined here, where Scope is complete, since destroying the owned scopes needs its full
// definition.
ObjectBuilder::~ObjectBuilder() = default;

// Returns the template's name, or an empty string when the header is unusable and nothing was
// built. Errors deeper in the file still return the name and keep the template, so references to
// it from elsewhere do not fail as well.
std::string ObjectBuilder::add_template(const ContentFile& file) {
    scopes_.push_back(std::make_unique<Scope>(Scope{file.path, nullptr, true}));
    Scope& scope = *scopes_.back();
    const nlohmann::json& j = file.json;
    if (!j.is_object() || j.size() != 1 || !j.contains("object") || !j["object"].is_object()) {
        fail(scope, "expected {\"object\": {...}} (one object, the template root)");
        return {};
    }
    const nlohmann::json& desc = j["object"];
    auto n = desc.find("name");
    if (n == desc.end() || !n->is_string() || n->get<std::string>().empty()) {
        fail(scope, "the template root needs a \"name\" (the template's name)");
        return {};
    }
    const std::string name = n->get<std::string>();
    // A slash separates the parts of a reference path, so a name containing one could never be
    // reached.
    if (name.find('/') != std::string::npos) {
        fail(scope, "template name \"" + name + "\" must not contain \"/\"");
        return {};
    }
    // Checks only the templates this builder still holds, not those already in the scene.
    for (const Template& t : templates_)
        if (t.name == name) {
            fail(scope, "template \"" + name + "\" is also defined in " + t.file);
            return {};
        }
    auto root = std::make_unique<SceneObject>(scene_, name);
    root->set_active(false); // dormant: it is not yet a template of the scene
    scope.root = root.get();
    // The file's "active" value is held here and not applied to the root, which has to stay
    // dormant until the scene owns it. Without the field the template ends up active.
    bool active = true;
    apply(desc, *root, name, scope, &active);
    templates_.push_back(Template{name, std::move(root), active, file.path});
    return name;
}

// The file's root objects become children of `holder`, which scene references then search from. It
// must therefore outlive set_fields().
void ObjectBuilder::add_scene(const ContentFile& file, SceneObject& holder) {
    scopes_.push_back(std::make_unique<Scope>(Scope{file.path, &holder, false}));
    const Scope& scope = *scopes_.back();
    const nlohmann::json& j = file.json;
    if (!j.is_object() || j.size() != 1 || !j.contains("objects") || !j["objects"].is_array()) {
        fail(scope, "expected {\"objects\": [...]} (the scene's root objects)");
        return;
    }
    const nlohmann::json& roots = j["objects"];
    // The empty parent path leaves the holder out of messages, so object paths begin at the
    // scene's root.
    for (std::size_t i = 0; i < roots.size(); ++i) build(roots[i], holder, "", i, scope);
}

void ObjectBuilder::build(const nlohmann::json& j, SceneObject& parent, const std::string& parent_path,
                          std::size_t index, const Scope& scope) {
    // NOTE: spelled only for a message, not for every object built.
    auto unnamed = [&] { return (parent_path.empty() ? "#" : parent_path + "/#") + std::to_string(index); };
    if (!j.is_object()) {
        fail(scope, unnamed(), "expected an object");
        return;
    }
    auto n = j.find("name");
    if (n == j.end() || !n->is_string()) {
        fail(scope, unnamed(), "field \"name\": expected a string");
        return;
    }
    const std::string& name = n->get_ref<const std::string&>();
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    if (name.find('/') != std::string::npos) {
        fail(scope, path, "field \"name\": a name must not contain \"/\"");
        return;
    }
    apply(j, scene_.create(name, &parent), path, scope, nullptr);
}

void ObjectBuilder::apply(const nlohmann::json& j, SceneObject& o, const std::string& path,
                          const Scope& scope, bool* root_active) {
    const Resolver values(*this, scope);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = *it;
        std::string err;
        if (key == "name"sv) {
            continue;
        } else if (key == "layer"sv) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
                err = "expected an integer from 0 to 31";
            else
                o.set_layer(v.get<int>());
        } else if (key == "active"sv) {
            if (!v.is_boolean())
                err = detail::type_error("true or false", v);
            else if (root_active)
                *root_active = v.get<bool>();
            else
                o.set_active(v.get<bool>());
        } else if (key == "position"sv || key == "euler"sv || key == "scale"sv) {
            Vec3 x{};
            err = FieldTraits<Vec3>::load(x, v, values).error();
            if (err.empty()) {
                if (key == "position"sv)
                    o.transform().set_local_position(x);
                else if (key == "euler"sv)
                    o.transform().set_local_euler(x);
                else
                    o.transform().set_local_scale(x);
            }
        } else if (key == "components"sv) {
            if (!v.is_array())
                err = detail::type_error("an array of components", v);
            else
                add_components(v, o, path, scope);
        } else if (key == "children"sv) {
            if (!v.is_array())
                err = detail::type_error("an array of objects", v);
            else if (depth_ >= kMaxDepth)
                err = "objects nested more than " + std::to_string(kMaxDepth) + " deep";
            else {
                ++depth_;
                for (std::size_t i = 0; i < v.size(); ++i) build(v[i], o, path, i, scope);
                --depth_;
            }
        } else {
            err = "unknown field (an object has name, layer, active, position, euler, scale, components, "
                  "children)";
        }
        if (!err.empty()) fail(scope, path, "field \"" + key + "\": " + err);
    }
}

void ObjectBuilder::add_components(const nlohmann::json& list, SceneObject& o, const std::string& path,
                                   const Scope& scope) {
    const std::size_t path_at = paths_.size(); // kept with the first component made
    bool path_kept = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& c = list[i];
        const auto t = c.find("type"); // end() when c is not an object
        if (t == c.end() || !t->is_string()) {
            fail(scope, path,
                 "component " + std::to_string(i) + ": expected an object with a \"type\" string");
            continue;
        }
        const std::string& type_name = t->get_ref<const std::string&>();
        const ComponentType* type = TypeRegistry::instance().find(type_name);
        if (!type) {
            fail(scope, path, "component \"" + type_name + "\": unknown component type");
            continue;
        }
        // Each field's value is found here, once, for the setting and the check of pass 2.
        const std::vector<Field>& fields = type->fields();
        const std::size_t first = values_.size();
        values_.resize(first + fields.size(), nullptr);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type"sv) continue;
            bool known = false;
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (fields[f].name == key) {
                    values_[first + f] = &*it;
                    known = true;
                }
            if (known) continue;
            std::string names;
            for (const Field& f : fields) names += (names.empty() ? "" : ", ") + f.name;
            fail(scope, path,
                 "component \"" + type_name + "\", field \"" + key + "\": unknown field (" +
                     (names.empty() ? "it has no fields" : "it has " + names) + ")");
        }
        std::unique_ptr<Component> comp = type->create();
        Component& ref = *comp;
        o.attach(std::move(comp));
        if (!path_kept) {
            paths_.push_back(path);
            path_kept = true;
        }
        pending_.push_back(Pending{&ref, type, first, path_at, &scope});
    }
}

void ObjectBuilder::set_fields() {
    for (const Pending& p : pending_) {
        const Resolver refs(*this, *p.scope);
        // NOTE: in declaration order, not the file's, so that setters that depend on each other
        // always see the same order.
        const std::vector<Field>& fields = p.type->fields();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const Field& field = fields[f];
            const nlohmann::json* value = values_[p.values + f];
            if (!value) continue;
            if (Result<void> loaded = field.load(*p.component, *value, refs); !loaded)
                fail(*p.scope, paths_[p.object_path],
                     "component \"" + p.type->name() + "\", field \"" + field.name + "\": " + loaded.error());
        }
    }
    // NOTE: after every field of every component is set: a check may read another component's.
    for (const Pending& p : pending_) check(p, Resolver(*this, *p.scope));
    pending_.clear();
    values_.clear();
    paths_.clear();
}

namespace {

// The first number in `j` (itself, or inside arrays) that is not in (0, max], as text; empty when all are.
std::string outside_positive(const nlohmann::json& j, double max) {
    if (j.is_number()) {
        const double v = j.get<double>();
        return v > 0 && v <= max ? std::string() : j.dump();
    }
    if (j.is_array())
        for (const nlohmann::json& e : j)
            if (std::string bad = outside_positive(e, max); !bad.empty()) return bad;
    return {};
}

std::string plural(std::size_t n, const char* one) {
    return std::to_string(n) + " " + one + (n == 1 ? "" : "ren");
}

} // namespace

void ObjectBuilder::check(const Pending& p, const RefResolver& refs) {
    // NOTE: spelled only for a message, not for every component checked.
    auto component = [&] { return "component \"" + p.type->name() + "\", "; };
    const std::vector<Field>& fields = p.type->fields();
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const Field& field = fields[f];
        const FieldRule& rule = field.rule;
        const nlohmann::json* it = values_[p.values + f];
        const bool set = it && !it->is_null();
        auto bad = [&](const std::string& why) {
            fail(*p.scope, paths_[p.object_path], component() + "field \"" + field.name + "\": " + why);
        };
        if (!set) {
            if (rule.required) bad("must be set: the game cannot run without it");
            continue;
        }
        if (rule.positive)
            if (std::string v = outside_positive(*it, rule.max); !v.empty()) {
                bad("must be greater than 0 and at most " + nlohmann::json(rule.max).dump() + ", got " + v);
                continue;
            }
        if (rule.min_children > 0 && it->is_string()) {
            const Result<SceneObject*> found = refs.object(it->get<std::string>());
            if (!found) continue; // the load above said why
            const SceneObject* o = found.value();
            if (o->child_count() < rule.min_children) {
                bad("\"" + o->name + "\" has " + plural(o->child_count(), "child") + ", it needs at least " +
                    std::to_string(rule.min_children));
                continue;
            }
            for (std::size_t i = 0; i < o->child_count(); ++i)
                if (o->child(i)->child_count() < rule.min_grandchildren) {
                    bad("child " + std::to_string(i) + " of \"" + o->name + "\" (\"" + o->child(i)->name +
                        "\") has " + plural(o->child(i)->child_count(), "child") + ", it needs at least " +
                        std::to_string(rule.min_grandchildren));
                    break;
                }
        }
        if (rule.next_scene && it->is_number_integer())
            next_scenes_.push_back(NextScene{p.scope->file,
                                             p.scope->file + ": object \"" + paths_[p.object_path] + "\", " +
                                                 component() + "field \"" + field.name + "\"",
                                             it->get<long long>()});
    }
    for (const ComponentCheck& c : p.type->checks())
        if (Result<void> fit = c(*p.component, refs); !fit)
            fail(*p.scope, paths_[p.object_path], component() + fit.error());
}

// One message per line in the order they were found; empty when there were none.
std::string ObjectBuilder::error_text() const {
    std::string text;
    for (const std::string& e : errors_) text += (text.empty() ? "" : "\n") + e;
    return text;
}

void ObjectBuilder::move_templates_into_scene() {
    // The scene takes ownership first and the saved "active" value is applied after, so the root
    // stays dormant until it is a template of the scene.
    for (Template& t : templates_) scene_.add_template(std::move(t.root)).set_active(t.active);
    templates_.clear();
}

// Templates still held by the builder come first and hide one of the same name in the scene. Once
// they have been moved, the search falls through to the scene.
SceneObject* ObjectBuilder::find_template(std::string_view name) const {
    for (const Template& t : templates_)
        if (t.name == name) return t.root.get();
    return scene_.find_template(name);
}

void ObjectBuilder::fail(const Scope& scope, std::string_view message) {
    errors_.push_back(scope.file + ": " + std::string(message));
}

// Gives messages such as: Main.json: object "Board/Top", field "layer": expected an integer from 0
// to 31.
void ObjectBuilder::fail(const Scope& scope, const std::string& object_path, std::string_view message) {
    errors_.push_back(scope.file + ": object \"" + object_path + "\", " + std::string(message));
}

} // namespace jr
