// Loading the GL entry points by name.
#include "runtime/gfx/gl/gl_api.hpp"

namespace rt::gfx::gl {

// Asks the loader for each listed function by its own name, going on after a failure but keeping
// the first missing name.
bool api::load(gl_proc_loader loader, const char** missing) {
    *missing = nullptr;
    if (!loader) {
        *missing = "(no loader)";
        return false;
    }
#define SNOW_GL_LOAD(name, type)                  \
    name = reinterpret_cast<type>(loader(#name)); \
    if (!name && !*missing) *missing = #name;
    SNOW_GL_FUNCTIONS(SNOW_GL_LOAD)
#undef SNOW_GL_LOAD
    glGenVertexArrays = reinterpret_cast<decltype(glGenVertexArrays)>(loader("glGenVertexArrays"));
    // A null here leaves *missing alone, so a context without vertex array objects still loads.
    glBindVertexArray = reinterpret_cast<decltype(glBindVertexArray)>(loader("glBindVertexArray"));
    return *missing == nullptr;
}

}  // namespace rt::gfx::gl
