#include "track/SCORE_COLOR.h"

#include "platform/scene/type_registry.h"

namespace {
// Room for a well-filled level's figures, so that accepting one does not allocate mid-run.
constexpr std::size_t kReserved = 512;
} // namespace

void SCORE_COLOR::on_create() {
    _ = this;
    _list_N_Color.reserve(kReserved);
}

void SCORE_COLOR::register_type(jr::TypeRegistry& r) {
    r.add<SCORE_COLOR>("SCORE_COLOR").field("_list_N_Color", &SCORE_COLOR::_list_N_Color);
}
