/* The smallest WebGL program that shows one picture: a WebGL 1 context on the page's canvas,
   cleared once; window.firstFrame says when. Built with emcc by bench/first_frame/run and
   loaded as the game is, by a page of its own. */
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

int main(void) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 1;
    a.alpha = EM_FALSE;
    a.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE c = emscripten_webgl_create_context("#canvas", &a);
    if (c <= 0) return 1;
    emscripten_webgl_make_context_current(c);
    glClearColor(0.94f, 0.96f, 0.98f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EM_ASM(requestAnimationFrame(function() { window.firstFrame = performance.now(); }););
    return 0;
}
