#pragma once
// The authored fields every box variant shares, for the variants' register_type.
#include "obstacles/box_.h"
#include "platform/physics/body.h"
#include "platform/scene/type_registry.h"

/// Adds the shared box fields to a variant's registration and returns it for more.
template <class T> jr::TypeBuilder<T> box_fields(jr::TypeBuilder<T> b) {
    b.field("_Rig", &box_::_Rig)
        .field("_b_Score", &box_::_b_Score)
        .field("_life", &box_::_life)
        .field("_score", &box_::_score)
        .field("_b_score_only_GG", &box_::_b_score_only_GG);
    return b;
}
