/*
 * Enters the track's component types into the registry by calling each type's own register_type. A
 * new track type needs its include and a call here. The GEN_FIGUR call also binds an operation, so
 * it has an effect beyond the registry.
 */
#include "track/track_types.h"

#include "platform/scene/type_registry.h"
#include "track/Batut.h"
#include "track/DEST_CUBE.h"
#include "track/Fig_.h"
#include "track/Fig_A.h"
#include "track/Fig_B.h"
#include "track/Fig_Emiter.h"
#include "track/Fun.h"
#include "track/Fun_Dest.h"
#include "track/Fun_Null.h"
#include "track/GEN.h"
#include "track/GEN_FIGUR.h"
#include "track/Palitra.h"
#include "track/SCORE_COLOR.h"
#include "track/SUNDUK.h"
#include "track/TRAMP.h"

void register_track_types(jr::TypeRegistry& registry) {
    GEN::register_type(registry);
    DEST_CUBE::register_type(registry);
    Fun::register_type(registry);
    Fun_Dest::register_type(registry);
    Fun_Null::register_type(registry);
    // Fig_A and Fig_B add the inherited fields to their own entries through add_fields, next to
    // the entry made here.
    Fig_::register_type(registry);
    Fig_A::register_type(registry);
    Fig_B::register_type(registry);
    GEN_FIGUR::register_type(registry);
    Palitra::register_type(registry);
    SCORE_COLOR::register_type(registry);
    SUNDUK::register_type(registry);
    Fig_Emiter::register_type(registry);
    TRAMP::register_type(registry);
    Batut::register_type(registry);
}
