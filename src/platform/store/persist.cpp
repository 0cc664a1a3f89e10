#include "platform/store/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace jr {

#ifdef __EMSCRIPTEN__
// The page's jetrunPersist() copies the wasm file system's data folder to IndexedDB.
EM_JS(void, persist_in_page, (), {
    if (Module["jetrunPersist"]) Module["jetrunPersist"]();
});

void persist_data_files() {
    persist_in_page();
}
#else
void persist_data_files() {}
#endif

} // namespace jr
