#pragma once
// Small component types for the content tests, registered under names no game type uses.
#include <string>
#include <vector>

#include "platform/content/curve.h"
#include "platform/render/material.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/type_registry.h"

namespace jr::test {

/// A behaviour with one field of every kind content can set.
class TestProbe : public Behaviour {
  public:
    float _f_fuel = 0;
    int _n_count = 0;
    bool _b_flag = false;
    std::string _str;
    Vec3 _v_dir{0, 0, 0};
    Color _col{0, 0, 0, 0};
    Ref<SceneObject> _trn_Target;
    Ref<SceneObject> _pref_T;
    Ref<TestProbe> _peer;
    Ref<Material> _mat;
    std::vector<Ref<Material>> _mat_list;
    Curve _cur;

    /// The peer's fuel as this behaviour's creation call saw it (-1: no peer).
    float peer_fuel_at_create = -1;
    int creations = 0;
    int destructions = 0;
    void on_create() override {
        ++creations;
        peer_fuel_at_create = _peer ? _peer->_f_fuel : -1;
    }
    void on_destroy() override { ++destructions; }
};

/// An engine-style component that looks at its field when it is told it was attached.
class TestBox : public Component {
  public:
    Vec3 size{1, 1, 1};
    Vec3 size_when_attached{0, 0, 0};

  protected:
    void on_attached() override { size_when_attached = size; }
};

inline void register_test_types() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<TestProbe>("TestProbe")
        .field("_f_fuel", &TestProbe::_f_fuel)
        .field("_n_count", &TestProbe::_n_count)
        .field("_b_flag", &TestProbe::_b_flag)
        .field("_str", &TestProbe::_str)
        .field("_v_dir", &TestProbe::_v_dir)
        .field("_col", &TestProbe::_col)
        .field("_trn_Target", &TestProbe::_trn_Target)
        .field("_pref_T", &TestProbe::_pref_T)
        .field("_peer", &TestProbe::_peer)
        .field("_mat", &TestProbe::_mat)
        .field("_mat_list", &TestProbe::_mat_list)
        .field("_cur", &TestProbe::_cur);
    r.add<TestBox>("TestBox").field("size", &TestBox::size);
}

} // namespace jr::test
