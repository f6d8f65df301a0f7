// The GL renderer: program, vertex and index buffers, atlas textures, and the frame's
// commands turned into GL calls. Colours are premultiplied on the GPU side (textures are
// premultiplied on upload), so surfaces composite correctly and filtered edges have no dark
// fringes.
#include "runtime/gfx/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/gfx/gl/gl_internal.hpp"
#include "runtime/gfx/gl/page_file.hpp"
#include "runtime/gfx/letterbox.hpp"
#include "runtime/gfx/null_renderer.hpp"

namespace rt::gfx {
namespace {

// Draws the canvas's recorded frame with one shader program, one vertex buffer and one fixed index
// buffer. Setup loads the functions, builds the program, then makes the buffers, the white texture
// and the atlas textures; if a required step fails, ok stays false and present does nothing. Each
// present syncs the surface targets, uploads all vertices at once, walks the commands in order
// while changing target, blend and texture only where they differ, and ends on the screen. After a
// lost context the handles are dropped without GL calls, and restore runs the same setup again.
const char* const vertex_source = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_fill;
uniform vec4 u_screen;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_fill;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_fill = a_fill;
    gl_Position = vec4(a_pos * u_screen.xy + u_screen.zw, 0.0, 1.0);
}
)";

// Tint multiplies the texel; the silhouette replaces its colour and keeps its coverage.
const char* const fragment_source = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_fill;
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    vec3 rgb = mix(t.rgb * v_color.rgb, v_color.rgb * t.a, v_fill);
    gl_FragColor = vec4(rgb, t.a) * v_color.a;
}
)";

// The first line of each shader. ES wants the float precision stated; desktop GL (the
// fallback context) rejects the precision statement before GLSL 1.30 but runs this GLSL
// 1.20 as it is.
const char* const es_vertex_prelude = "";
// Each prelude is passed as its own string before a source. The sources open with a line break,
// which ends the prelude's line; without it "#version 120" would run into the first declaration.
const char* const es_fragment_prelude = "precision mediump float;";
const char* const desktop_prelude = "#version 120";

// These values, 0 to 3, are the attribute locations: build_program binds the names to them before
// linking, and present and point_attributes use them directly.
enum attribute : GLuint { a_pos, a_uv, a_color, a_fill };

// A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4. The n > 0 test keeps 0 from
// passing.
bool is_pot(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// --- Setting up ---

namespace {
// The next mipmap level of a w x h premultiplied page (both even), written over the start
// of the same buffer: each texel the mean of its four, rounded. In place is safe, since a
// level's texel k is written only after the four it reads, all at k or beyond.
void halve_in_place(std::uint8_t* rgba, int w, int h) {
    const int hw = w / 2, hh = h / 2;
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < hh; ++y) {
        const std::uint8_t* top = rgba + static_cast<size_t>(2 * y) * row;
        const std::uint8_t* bottom = top + row;
        std::uint8_t* out = rgba + static_cast<size_t>(y) * hw * 4;
        for (int x = 0; x < hw; ++x, top += 8, bottom += 8, out += 4)
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(
                    (top[k] + top[k + 4] + bottom[k] + bottom[k + 4] + 2) / 4);
    }
}

// A 1-texel-wide or -high level halved along its length.
void halve_strip_in_place(std::uint8_t* rgba, int n) {
    for (int i = 0; i < n / 2; ++i)
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + k] =
                static_cast<std::uint8_t>((rgba[i * 8 + k] + rgba[i * 8 + 4 + k] + 1) / 2);
}
}  // namespace

// The page's mipmaps made here, over the decoded pixels, rather than by glGenerateMipmap:
// llvmpipe's took more than half of the desktop's start (850 M instructions for the atlas);
// a box filter over the bytes is a fraction of that. rgba is spent.
GLuint gl_renderer::impl::upload_with_mipmaps(std::uint8_t* rgba, int w, int h) {
    if (!mipmaps || !is_pot(w) || !is_pot(h)) return upload_premultiplied(rgba, w, h);
    GLuint tex = 0;
    gl.glGenTextures(1, &tex);
    gl.glBindTexture(GL_TEXTURE_2D, tex);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    set_filters(true);
    for (int level = 0, lw = w, lh = h;; ++level) {
        gl.glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (lw == 1 && lh == 1) break;
        if (lw == 1 || lh == 1)
            halve_strip_in_place(rgba, std::max(lw, lh));
        else
            halve_in_place(rgba, lw, lh);
        lw = std::max(1, lw / 2);
        lh = std::max(1, lh / 2);
    }
    page_bytes += static_cast<std::size_t>(w) * h * 4 * 4 / 3;
    return tex;
}

GLuint gl_renderer::impl::upload_premultiplied(const std::uint8_t* rgba, int w, int h) {
    GLuint tex = 0;
    gl.glGenTextures(1, &tex);
    gl.glBindTexture(GL_TEXTURE_2D, tex);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    finish_texture(w, h);
    return tex;
}

void gl_renderer::impl::finish_texture(int w, int h) {
    // Mipmaps keep 2x art smooth when a screen shows it at 1x; ES 2 needs sides of 2^n.
    const bool mips = mipmaps && is_pot(w) && is_pot(h);
    if (mips) gl.glGenerateMipmap(GL_TEXTURE_2D);
    set_filters(mips);
    page_bytes += static_cast<std::size_t>(w) * h * 4 * (mips ? 4 : 3) / 3;
}

void gl_renderer::impl::set_filters(bool mips) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint gl_renderer::impl::upload_decoded(const atlas_page& p) {
    if (!decoded || !p.pixels.empty() || p.file.empty()) return 0;
    GLuint tex = 0;
    gl.glGenTextures(1, &tex);
    gl.glBindTexture(GL_TEXTURE_2D, tex);
    int w = 0, h = 0;
    if (decoded(atlas_dir + "/" + p.file, w, h) && w == p.width && h == p.height) {
        finish_texture(w, h);
        return tex;
    }
    if (w || h) write("page " + p.file + " has another size than its metrics");
    gl.glDeleteTextures(1, &tex);
    return 0;
}

// A page's file, decoded, premultiplied and uploaded (or the page a page_source decoded
// ahead); the decoded pixels go at once (a page is read again after a lost context). 0
// when it cannot be read.
GLuint gl_renderer::impl::upload_file(const atlas_page& p) {
    const std::string path = atlas_dir + "/" + p.file;
    decoded_page page;
    if (!predecoded || !predecoded->take(path, page)) page = decode_page_file(path);
    if (!page.texels) {
        write(page.error);
        return 0;
    }
    if (page.w != p.width || page.h != p.height) {
        write("page " + p.file + " has another size than its metrics");
        return 0;
    }
    return upload_with_mipmaps(page.texels.get(), page.w, page.h);
}

void gl_renderer::impl::upload_pages() {
    pages.clear();
    waiting.clear();
    page_bytes = 0;
    for (atlas_page& p : canvas.atlas_data().pages()) {
        if (const GLuint tex = upload_decoded(p)) {
            pages.push_back(tex);
            continue;
        }
        // A page in a format only the platform decodes (the browser's WebP) waits for it:
        // after a lost context the browser decodes the page again, and the page draws
        // white until then.
        if (decoded && p.pixels.empty() && p.file.size() > 5 &&
            p.file.compare(p.file.size() - 5, 5, ".webp") == 0) {
            waiting.push_back(pages.size());
            pages.push_back(white);
            continue;
        }
        if (p.pixels.empty() && !p.file.empty()) {
            const GLuint tex = upload_file(p);
            pages.push_back(tex ? tex : white);  // sprites on a page not read draw as boxes
            continue;
        }
        if (p.pixels.size() != static_cast<size_t>(p.width) * p.height * 4) {
            pages.push_back(white);
            continue;
        }
        // Pages made in memory (tests) keep their straight pixels for a lost context.
        std::vector<std::uint8_t> pre = p.pixels;
        premultiply_texels(pre.data(), pre.size() / 4);
        pages.push_back(upload_with_mipmaps(pre.data(), p.width, p.height));
    }
}

void gl_renderer::impl::delete_pages() {
    for (GLuint t : pages)
        if (t != white) gl.glDeleteTextures(1, &t);
    pages.clear();
    waiting.clear();
    page_bytes = 0;
}

void gl_renderer::impl::upload_waiting_pages() {
    std::vector<atlas_page>& all = canvas.atlas_data().pages();
    for (size_t k = 0; k < waiting.size();) {
        if (const GLuint tex = upload_decoded(all[waiting[k]])) {
            pages[waiting[k]] = tex;
            // Erasing moves the next waiting page into position k, so k advances only when a page
            // has to stay.
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
}

// es selects the preludes only; the shader bodies are shared. Returns false with the compiler's or
// linker's message in the log.
bool gl_renderer::impl::build_program(bool es) {
    const auto compile = [this](GLenum kind, const char* prelude, const char* body) -> GLuint {
        GLuint s = gl.glCreateShader(kind);
        const char* parts[2] = {prelude, body};
        // A null length array tells GL that both strings end at their terminating zero.
        gl.glShaderSource(s, 2, parts, nullptr);
        gl.glCompileShader(s);
        GLint okay = 0;
        gl.glGetShaderiv(s, GL_COMPILE_STATUS, &okay);
        if (!okay) {
            char info[512] = {};
            gl.glGetShaderInfoLog(s, sizeof info, nullptr, info);
            write(std::string("shader does not compile: ") + info);
            gl.glDeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint vs =
        compile(GL_VERTEX_SHADER, es ? es_vertex_prelude : desktop_prelude, vertex_source);
    const GLuint fs =
        compile(GL_FRAGMENT_SHADER, es ? es_fragment_prelude : desktop_prelude, fragment_source);
    if (!vs || !fs) {
        // One shader may have compiled while the other failed, so whichever exists is released.
        if (vs) gl.glDeleteShader(vs);
        if (fs) gl.glDeleteShader(fs);
        return false;
    }
    program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    // Locations bound here take effect at the next link, so these calls must come before
    // glLinkProgram.
    gl.glBindAttribLocation(program, a_pos, "a_pos");
    gl.glBindAttribLocation(program, a_uv, "a_uv");
    gl.glBindAttribLocation(program, a_color, "a_color");
    gl.glBindAttribLocation(program, a_fill, "a_fill");
    gl.glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does.
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint linked = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[512] = {};
        gl.glGetProgramInfoLog(program, sizeof info, nullptr, info);
        write(std::string("program does not link: ") + info);
        return false;
    }
    u_screen = gl.glGetUniformLocation(program, "u_screen");
    u_texture = gl.glGetUniformLocation(program, "u_texture");
    return true;
}

bool gl_renderer::impl::init(gl_proc_loader loader) {
    const char* missing = nullptr;
    if (!gl.load(loader, &missing)) {
        write(std::string("missing GL function ") + missing);
        return false;
    }
    const char* version = reinterpret_cast<const char*>(gl.glGetString(GL_VERSION));
    const bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
    if (!es && gl.glGenVertexArrays && gl.glBindVertexArray) {
        gl.glGenVertexArrays(1, &vao);
        gl.glBindVertexArray(vao);
    }
    if (!build_program(es)) return false;
    gl.glGenBuffers(1, &vbo);
    vbo_bytes = 0;
    make_quad_indices();
    const std::uint8_t white_texel[4] = {255, 255, 255, 255};
    white = upload_premultiplied(white_texel, 1, 1);
    upload_pages();
    return true;
}

// Quad k's two triangles, 0 1 2 and 0 2 3 of its corners, for as many quads as one call
// draws; made once, since every batch is quads.
void gl_renderer::impl::make_quad_indices() {
    std::vector<GLushort> indices(static_cast<size_t>(max_quads_per_draw) * quad_indices);
    for (std::uint32_t k = 0; k < max_quads_per_draw; ++k) {
        // With four vertices to a quad, quad 1 has base 4 and the indices 4 5 6 4 6 7. Indices are
        // 16 bits wide, so max_quads_per_draw may not exceed 16384, whose last index is 65535;
        // beyond that the cast wraps round to earlier vertices.
        const auto base = static_cast<GLushort>(k * quad_vertices);
        const GLushort quad[quad_indices] = {
            base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
            base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + quad_indices, indices.begin() + k * quad_indices);
    }
    gl.glGenBuffers(1, &ibo);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                    GL_STATIC_DRAW);
}

// Deleting the old handles would be wrong here: a new context may already have given the same
// numbers to other objects.
void gl_renderer::impl::forget() {
    program = vbo = ibo = vao = white = 0;
    vbo_bytes = 0;
    pages.clear();
    slots.clear();
    pool.clear();
    ok = false;
}

gl_renderer::gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites,
                         const std::string& atlas_dir, rt::debug_log* log,
                         decoded_page_upload decoded, bool mipmaps)
    : impl_(std::make_unique<impl>(sprites, atlas{}, atlas_dir, log)) {
    impl_->decoded = decoded;
    impl_->mipmaps = mipmaps;
    atlas art;
    if (std::string why; !load_art(atlas_dir, art, why)) {
        impl_->write("no art: " + why);
        return;
    }
    impl_->canvas.set_atlas(std::move(art));
    impl_->ok = impl_->init(loader);
}

gl_renderer::gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites, atlas art,
                         const std::string& atlas_dir, rt::debug_log* log, page_source* predecoded)
    : impl_(std::make_unique<impl>(sprites, std::move(art), atlas_dir, log)) {
    impl_->predecoded = predecoded;
    impl_->ok = impl_->init(loader);
    impl_->predecoded = nullptr;  // its pages are spent; a lost context reads the files
}

// Takes an atlas that is already built and has no art directory or decoder. Pixels supplied in it
// are kept after upload, so restore can send them again.
gl_renderer::gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites, atlas a,
                         rt::debug_log* log)
    : impl_(std::make_unique<impl>(sprites, std::move(a), std::string(), log)) {
    impl_->ok = impl_->init(loader);
}

bool gl_renderer::use_atlas(const std::string& atlas_dir) {
    impl& m = *impl_;
    atlas art;
    if (std::string why; !load_art(atlas_dir, art, why)) {
        m.write("no art: " + why);
        return false;
    }
    m.canvas.set_atlas(std::move(art));
    m.atlas_dir = atlas_dir;
    if (!m.ok) return true;  // no context: the pages are read when it comes back
    m.delete_pages();
    m.upload_pages();
    return true;
}

const std::string& gl_renderer::atlas_dir() const {
    return impl_->atlas_dir;
}

std::size_t gl_renderer::atlas_texture_bytes() const {
    return impl_->page_bytes;
}

gl_renderer::~gl_renderer() {
    impl& m = *impl_;
    if (!m.ok) return;
    m.delete_pages();
    for (auto* list : {&m.slots, &m.pool})
        for (const gl_target& t : *list)
            if (t.fbo) {
                m.gl.glDeleteFramebuffers(1, &t.fbo);
                m.gl.glDeleteTextures(1, &t.texture);
            }
    m.gl.glDeleteTextures(1, &m.white);
    m.gl.glDeleteBuffers(1, &m.vbo);
    m.gl.glDeleteBuffers(1, &m.ibo);
    m.gl.glDeleteProgram(m.program);
}

bool gl_renderer::ok() const {
    return impl_->ok;
}
batch_canvas& gl_renderer::canvas() {
    return impl_->canvas;
}
frame_stats gl_renderer::last_frame_stats() const {
    return impl_->stats;
}

// Only stores the colours; the next present uses them.
void gl_renderer::set_clear_color(color bars, color background) {
    impl_->bars = bars;
    impl_->background = background;
}

// The surfaces' contents went with the context, so the canvas is told as well as the handles being
// dropped.
void gl_renderer::context_lost() {
    impl_->forget();
    impl_->canvas.lose_surfaces();
}

// Forgets first, so calling it without context_lost does not mix old handles with new ones. The
// functions are loaded afresh, as their addresses may differ in the new context.
bool gl_renderer::restore(gl_proc_loader loader) {
    impl_->forget();
    impl_->ok = impl_->init(loader);
    return impl_->ok;
}

// --- A frame ---

void gl_renderer::present(int drawable_w, int drawable_h) {
    impl& m = *impl_;
    // Reset before the early return, so a frame that is not drawn reports zeros instead of the
    // previous counts.
    m.stats = {};
    if (!m.ok || drawable_w <= 0 || drawable_h <= 0) return;
    if (!m.waiting.empty()) m.upload_waiting_pages();
    auto& gl = m.gl;
    const frame_data& f = m.canvas.frame();
    // A frame with no size yet counts as 1 x 1, which keeps the scale computation away from zero
    // sides.
    const int tw = std::max(f.target_w, 1), th = std::max(f.target_h, 1);

    // The logical area scaled to fit and centred, where pointers map to; bars fill the
    // rest. GL counts rows from the bottom: y is turned so that an odd leftover row of bar
    // stays at the bottom, as in the mapping.
    const letterbox_rect box = letterbox(drawable_w, drawable_h, tw, th);
    m.pixel_scale = box.scale;
    m.view_w = box.w;
    m.view_h = box.h;
    m.view_x = box.x;
    // With a drawable 101 high and a box 100 high at y 0, view_y is 1, so GL's row 0 is the spare
    // bar row.
    m.view_y = drawable_h - box.y - box.h;
    m.drawable_w = drawable_w;
    m.drawable_h = drawable_h;

    // Must precede the first enter, which looks up each surface's framebuffer in slots.
    m.sync_targets();

    // The screen is cleared when it is first bound, after any off-screen passes that lead
    // the frame (the canvas puts them first), so that it is bound once per frame.
    bool screen_cleared = false;
    // Makes a target current. A surface that has no slot or framebuffer counts as the screen here,
    // so the screen is cleared before anything can land on it.
    const auto enter = [&](int target) {
        const bool screen = target == backbuffer_target ||
                            static_cast<size_t>(target) >= m.slots.size() ||
                            !m.slots[static_cast<size_t>(target)].fbo;
        if (screen && !screen_cleared) {
            gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // glClear obeys the scissor, so it is off for the bars over the whole drawable, then
            // on to limit the background to the view box.
            gl.glDisable(GL_SCISSOR_TEST);
            gl.glViewport(0, 0, drawable_w, drawable_h);
            gl.glClearColor(m.bars.r / 255.0f, m.bars.g / 255.0f, m.bars.b / 255.0f, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            gl.glEnable(GL_SCISSOR_TEST);
            gl.glScissor(m.view_x, m.view_y, m.view_w, m.view_h);
            gl.glClearColor(m.background.r / 255.0f, m.background.g / 255.0f,
                            m.background.b / 255.0f, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            gl.glDisable(GL_SCISSOR_TEST);
            screen_cleared = true;
        }
        m.bind_target(target, tw, th);
    };

    // One upload of the whole frame; orphaning the old store avoids waiting on the GPU.
    const size_t bytes = f.vertices.size() * sizeof(vertex);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // Capacity at least doubles when it grows: from 800 bytes, a frame of 1000 gets 1600. It does
    // not shrink while the context lives, which keeps reallocation rare.
    if (bytes > m.vbo_bytes) m.vbo_bytes = std::max(bytes, m.vbo_bytes * 2);
    if (bytes > 0) {
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vbo_bytes), nullptr,
                        GL_STREAM_DRAW);
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), f.vertices.data());
    }
    gl.glUseProgram(m.program);
    gl.glUniform1i(m.u_texture, 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.glEnableVertexAttribArray(a_pos);
    gl.glEnableVertexAttribArray(a_uv);
    gl.glEnableVertexAttribArray(a_color);
    gl.glEnableVertexAttribArray(a_fill);
    gl.glEnable(GL_BLEND);

    // The first target is entered outside the loop, so it is not counted as a switch.
    int target = f.commands.empty() ? backbuffer_target : f.commands.front().target;
    enter(target);
    bool blend_set = false;
    blend_mode blend = blend_mode::normal;
    GLuint bound = 0;
    bool any_bound = false;
    for (const command& c : f.commands) {
        if (c.target != target) {
            target = c.target;
            enter(target);
            ++m.stats.target_switches;
        }
        if (c.kind == command_kind::clear) {
            const float a = c.clear_alpha;
            const bool screen = target == backbuffer_target;
            // A clear on the screen is held to the view box so that the bars survive; on a surface
            // it covers the whole target.
            if (screen) {
                gl.glEnable(GL_SCISSOR_TEST);
                gl.glScissor(m.view_x, m.view_y, m.view_w, m.view_h);
            }
            // The colour is multiplied by alpha to match the premultiplied content: red 255 at
            // alpha 0.5 is written as 0.5, 0, 0, 0.5.
            gl.glClearColor(c.clear_color.r / 255.0f * a, c.clear_color.g / 255.0f * a,
                            c.clear_color.b / 255.0f * a, a);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            if (screen) gl.glDisable(GL_SCISSOR_TEST);
            ++m.stats.clears;
            continue;
        }
        if (c.count == 0) continue;
        // blend_set forces the first draw to set the blend function, since the state left by
        // earlier GL work is unknown; that first setting is not counted as a switch.
        if (!blend_set || c.blend != blend) {
            if (blend_set) ++m.stats.blend_switches;
            blend_set = true;
            blend = c.blend;
            // Source colours are premultiplied, hence GL_ONE for the source. Additive adds colour
            // but keeps the target's alpha, so a glow does not make a transparent surface more
            // opaque.
            if (blend == blend_mode::additive)
                gl.glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            else
                gl.glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                       GL_ONE_MINUS_SRC_ALPHA);
        }
        const GLuint tex = m.texture_of(c.texture);
        // any_bound covers the first draw: bound starts at 0, which could equal tex while some
        // other texture is really bound.
        if (!any_bound || tex != bound) {
            gl.glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
            any_bound = true;
            ++m.stats.texture_binds;
        }
        m.draw_quads(c.first, c.count);
        m.stats.draw_calls += draws_for(c.count);
        m.stats.vertices += static_cast<int>(c.count);
    }
    // Leaves the screen as the current target, and clears it even when the commands drew only to
    // surfaces.
    if (target != backbuffer_target || !screen_cleared) enter(backbuffer_target);
    m.release_unused_targets();
    for (const auto& s : m.canvas.surface_slots())
        m.stats.surfaces_live += s.st == surface_slot::state::live;
}

// The attributes read from first_vertex on: the quad indices count from there, since
// WebGL 1 has no base vertex for a draw call.
void gl_renderer::impl::point_attributes(std::uint32_t first_vertex) {
    const auto stride = static_cast<GLsizei>(sizeof(vertex));
    const size_t base = static_cast<size_t>(first_vertex) * sizeof(vertex);
    // With a buffer bound to GL_ARRAY_BUFFER, GL takes the pointer argument as a byte offset into
    // it, so present must have bound vbo before this runs.
    const auto at = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
    gl.glVertexAttribPointer(a_pos, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(vertex, x)));
    gl.glVertexAttribPointer(a_uv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(vertex, u)));
    // GL_TRUE maps bytes 0 to 255 onto 0.0 to 1.0. Four bytes are read from r on, so the colour
    // fields of vertex must stay adjacent and in order.
    gl.glVertexAttribPointer(a_color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             at(offsetof(vertex, r)));
    gl.glVertexAttribPointer(a_fill, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             at(offsetof(vertex, fill)));
}

void gl_renderer::impl::draw_quads(std::uint32_t first, std::uint32_t count) {
    // Whole quads only: leftover vertices are dropped by the division. If the limit were 10000,
    // then 25000 quads would go out as 10000, 10000 and 5000.
    for (std::uint32_t quads = count / quad_vertices; quads > 0;) {
        const std::uint32_t n = std::min(quads, max_quads_per_draw);
        point_attributes(first);
        // The null pointer is offset 0 in the bound index buffer; each call reuses the indices
        // from the start, and point_attributes moves the vertices instead.
        gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * quad_indices), GL_UNSIGNED_SHORT,
                          nullptr);
        first += n * quad_vertices;
        quads -= n;
    }
}

bool gl_renderer::read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    impl& m = *impl_;
    // Needs an earlier present that got as far as storing the drawable size, as that size decides
    // how much is read.
    if (!m.ok || m.drawable_w <= 0) return false;
    w = m.drawable_w;
    h = m.drawable_h;
    const size_t row = static_cast<size_t>(w) * 4;
    rgba.resize(row * static_cast<size_t>(h));
    m.gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m.gl.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom to top.
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in. At height 5, rows 0 and 4 then 1 and 3 change places, and
    // the middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<size_t>(h - 1 - y) * row;
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    return true;
}

}  // namespace rt::gfx
