#pragma once
// How one authored value is copied into a template copy, read from JSON and printed.
// Specialise FieldTraits<T> next to a type to make it usable as a field (see curve.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/json_number.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/result.h"
#include "platform/scene/scene_object.h"

namespace jr {

/// Originals to copies, filled while a template is copied.
class CloneMap {
  public:
    /// Empties the map, keeping its memory for the next copy.
    void clear() {
        map_.clear();
        sorted_ = true;
    }
    void add(const Object* from, Object* to) {
        map_.emplace_back(from, to);
        sorted_ = false;
    }
    /// The copy of `o` when it lies inside the copied template, otherwise `o` itself.
    Object* remap(Object* o) const {
        // NOTE: a sorted array rather than a hash map: one copy adds hundreds of entries, and a
        // node per entry was most of the allocations of a level build.
        if (!sorted_) {
            std::sort(map_.begin(), map_.end(),
                      [](const Entry& a, const Entry& b) { return less(a.first, b.first); });
            sorted_ = true;
        }
        auto it = std::lower_bound(map_.begin(), map_.end(), o,
                                   [](const Entry& e, const Object* key) { return less(e.first, key); });
        return it != map_.end() && it->first == o ? it->second : o;
    }

  private:
    using Entry = std::pair<const Object*, Object*>;
    static bool less(const Object* a, const Object* b) { return std::less<const Object*>()(a, b); }
    mutable std::vector<Entry> map_;
    mutable bool sorted_ = true;
};

/// Resolves the text of a reference field: an object path ("Canvas/Help"), a template ("@Board")
/// or a named asset such as a material.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    /// The object named by `text`, or an Error saying why there is none.
    virtual Result<SceneObject*> object(std::string_view text) const = 0;
    /// The asset of `type` named `text`, or an Error saying why there is none.
    virtual Result<Object*> asset(std::string_view text, const std::type_info& type) const = 0;
};

template <class T, class Enable = void> struct FieldTraits;

namespace detail {
inline std::string type_error(const char* wanted, const nlohmann::json& j) {
    return std::string("expected ") + wanted + ", got " + j.type_name();
}

/// Empty when the number `j` becomes a finite T; otherwise why not (a float past its range would
/// read as infinity).
template <class T> std::string range_error(const nlohmann::json& j) {
    if (json_fits<T>(j)) return {};
    return "expected a number within the range of a " +
           std::string(sizeof(T) == sizeof(float) ? "float" : "double") + ", got " + j.dump();
}
} // namespace detail

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
    static Result<void> load(T& d, const nlohmann::json& j, const RefResolver&) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Error{detail::type_error("true or false", j)};
            d = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return Error{detail::type_error("an integer", j)};
            if (!json_fits<T>(j))
                return Error{"expected an integer from " + std::to_string(std::numeric_limits<T>::min()) +
                             " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump()};
            d = j.get<T>();
        } else {
            if (!j.is_number()) return Error{detail::type_error("a number", j)};
            if (std::string e = detail::range_error<T>(j); !e.empty()) return Error{e};
            d = j.get<T>();
        }
        return {};
    }
    static nlohmann::json dump(const T& v) { return v; }
};

template <> struct FieldTraits<std::string> {
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
    static Result<void> load(std::string& d, const nlohmann::json& j, const RefResolver&) {
        if (!j.is_string()) return Error{detail::type_error("a string", j)};
        d = j.get<std::string>();
        return {};
    }
    static nlohmann::json dump(const std::string& v) { return v; }
};

template <glm::length_t N> struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void copy(V& d, const V& s, const CloneMap&) { d = s; }
    static Result<void> load(V& d, const nlohmann::json& j, const RefResolver&) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            return Error{"expected an array of " + std::to_string(N) + " numbers"};
        V v{};
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) return Error{"expected an array of " + std::to_string(N) + " numbers"};
            if (std::string e = detail::range_error<float>(j[i]); !e.empty())
                return Error{"element " + std::to_string(i) + ": " + e};
            v[i] = j[i].get<float>();
        }
        d = v;
        return {};
    }
    static nlohmann::json dump(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <class T> struct FieldTraits<Ref<T>> {
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* target = s.get();
        d = target ? static_cast<T*>(map.remap(target)) : nullptr;
    }
    static Result<void> load(Ref<T>& d, const nlohmann::json& j, const RefResolver& r) {
        if (j.is_null()) {
            d = nullptr;
            return {};
        }
        if (!j.is_string()) return Error{detail::type_error("a reference (a string)", j)};
        const std::string text = j.get<std::string>();
        if constexpr (std::is_same_v<T, SceneObject>) {
            Result<SceneObject*> o = r.object(text);
            d = o ? o.value() : nullptr;
            return o ? Result<void>() : Error{o.error()};
        } else if constexpr (std::is_base_of_v<Component, T>) {
            Result<SceneObject*> o = r.object(text);
            if (!o) return Error{o.error()};
            T* c = o.value()->get<T>();
            if (!c) return Error{"'" + text + "' has no component of the wanted kind"};
            d = c;
            return {};
        } else {
            Result<Object*> a = r.asset(text, typeid(T));
            d = a ? static_cast<T*>(a.value()) : nullptr;
            return a ? Result<void>() : Error{a.error()};
        }
    }
    static nlohmann::json dump(const Ref<T>& v) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return t->path();
        else if constexpr (std::is_base_of_v<Component, T>)
            return t->object().path();
        else if constexpr (requires { t->name(); })
            return t->name();
        else
            return "asset";
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], map);
    }
    static Result<void> load(std::vector<T>& d, const nlohmann::json& j, const RefResolver& r) {
        if (!j.is_array()) return Error{detail::type_error("an array", j)};
        d.clear();
        d.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (Result<void> loaded = FieldTraits<T>::load(d[i], j[i], r); !loaded) {
                Error e{"element "};
                e.message += std::to_string(i);
                e.message += ": ";
                e.message += loaded.error();
                return e;
            }
        }
        return {};
    }
    static nlohmann::json dump(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::dump(e));
        return a;
    }
};

} // namespace jr
