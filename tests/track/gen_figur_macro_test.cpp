// Android's <ctype.h> defines these character-class macros; the spawner's header must survive them.
#include <gtest/gtest.h>

#include <cctype>

// Defined after the standard header and before the project's own, because a macro changes only the
// text that follows it.
#define _U 01
#define _L 02
#define _N 04
#define _S 010
#define _P 020
#define _C 040
#define _X 0100
#define _B 0200

#include "platform/scene/type_registry.h"
#include "platform/ui/label.h"
#include "track/GEN_FIGUR.h"
#include "track/track_types.h"

static_assert(_B == 0200, "the header gives the macro back");

namespace {

TEST(GenFigurHeader, KeepsTheFieldNamesWhereCtypeDefinesThemAsMacros) {
    jr::TypeRegistry& r = jr::TypeRegistry::instance();
    register_track_types(r);
    const jr::ComponentType* t = r.find("GEN_FIGUR");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->find_field("_A"), nullptr);
    EXPECT_NE(t->find_field("_B"), nullptr);
#pragma push_macro("_B")
#undef _B
    GEN_FIGUR gen;
    // With the macro still defined, gen._B would be read as gen.0200 and not compile.
    EXPECT_FALSE(gen._B);
#pragma pop_macro("_B")
}

} // namespace
