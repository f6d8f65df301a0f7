// The batch canvas: state, layers, sprites, primitives and text turned into triangles.
// Surfaces live in surface_canvas.cpp.
#include "runtime/gfx/batch_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/gfx/rounding.hpp"
#include "runtime/gfx/text_layout.hpp"

namespace rt::gfx {
namespace {

// Turns drawing calls into quads of vertices and a list of commands for a renderer to run later. A
// frame goes through begin_frame, begin_world or begin_gui to choose the transform, the drawing
// calls, then end_frame, which may reorder the commands. Sprites, shapes, lines and text work out
// corners in layer coordinates and hand them to quad, which applies current_, drops what lies
// outside the target and writes through reserve. Texture coordinates come from tables that
// map_sprites builds from the sprite table and the atlas, so it has to run again when either
// changes.
constexpr double pi = 3.14159265358979323846;
constexpr color c_missing{255, 0, 255};

// Clamped before the cast, because converting a double outside the byte's range is undefined.
std::uint8_t to_byte(double a) {
    return static_cast<std::uint8_t>(round_half_away(std::clamp(a, 0.0, 1.0) * 255.0));
}

// Larger circles get more segments, up to a cap: radius 8 gives 4 + 12 = 16, radius 200 would give
// 112 and is held to 96.
int circle_segments(double radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.5)) + 12, 12, 96);
}

// The four corners (top-left, top-right, bottom-right, bottom-left) of a w x h image with
// its origin at (x, y), scaled and turned about the origin.
void place(double w, double h, double xo, double yo, double x, double y, double xs, double ys,
           const turn& angle, double (&px)[4], double (&py)[4]) {
    // Edges relative to the origin, already scaled. A 32 wide image with its origin at 16 and a
    // scale of 2 runs from -32 to 32; a negative scale swaps left and right, which mirrors the
    // image without touching its texture coordinates.
    const double l = -xo * xs, t = -yo * ys, r = (w - xo) * xs, b = (h - yo) * ys;
    const double lx[4] = {l, r, r, l}, ly[4] = {t, t, b, b};
    if (angle.degrees == 0) {
        for (int i = 0; i < 4; ++i) {
            px[i] = x + lx[i];
            py[i] = y + ly[i];
        }
        return;
    }
    const double c = angle.cosine, s = angle.sine;
    for (int i = 0; i < 4; ++i) {
        // y points down, so the sine terms have the opposite signs to the textbook rotation: with
        // cosine 0 and sine 1 the local point (10, 0) lands at (x, y - 10), above the origin.
        px[i] = x + lx[i] * c + ly[i] * s;
        py[i] = y - lx[i] * s + ly[i] * c;
    }
}

}  // namespace

batch_canvas::batch_canvas(const rt::sprite_table& sprites, atlas a, rt::debug_log* log)
    : sprites_(sprites), atlas_(std::move(a)), log_(log) {
    // map_sprites and white_page index page 0 without checking, so an atlas with no pages is
    // replaced by the fallback, which has one. This must come before map_sprites.
    if (atlas_.pages().empty()) atlas_ = atlas{};
    frame_.vertices.reserve(1 << 14);
    frame_.commands.reserve(256);
    slots_.reserve(32);
    warned_.reserve(16);
    map_sprites();
}

// Rebuilds the lookup tables and forgets which sprites were reported missing, so gaps in the new
// atlas are logged afresh. Vertices already batched keep the old atlas's coordinates, so a swap
// belongs between frames.
void batch_canvas::set_atlas(atlas a) {
    atlas_ = std::move(a);
    if (atlas_.pages().empty()) atlas_ = atlas{};
    map_sprites();
}

void batch_canvas::map_sprites() {
    entries_.assign(sprites_.size(), {});
    frames_.clear();
    missing_logged_.assign(sprites_.size(), false);
    const auto uv_of = [this](const atlas_rect& r) {
        frame_uv f;
        const int pages = static_cast<int>(atlas_.pages().size());
        // A page number outside the atlas is pulled to the nearest existing page rather than
        // indexing past the end.
        f.page = std::clamp(r.page, 0, pages - 1);
        const atlas_page& p = atlas_.pages()[static_cast<size_t>(f.page)];
        const float pw = static_cast<float>(std::max(p.width, 1));
        const float ph = static_cast<float>(std::max(p.height, 1));
        f.u0 = static_cast<float>(r.x) / pw;
        f.v0 = static_cast<float>(r.y) / ph;
        // With a mirrored frame r.w is negative, so u1 comes out below u0 and the image is read
        // right to left.
        f.u1 = static_cast<float>(r.x + r.w) / pw;
        f.v1 = static_cast<float>(r.y + r.h) / ph;
        return f;
    };
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const rt::sprite_def& d = sprites_.get(static_cast<rt::sprite_id>(i));
        sprite_entry& e = entries_[i];
        e.width = d.width;
        e.height = d.height;
        e.xorigin = d.xorigin;
        e.yorigin = d.yorigin;
        e.frames = std::max(d.frames, 1);
        const atlas_sprite* a = atlas_.find_sprite(d.name);
        if (!a || a->frames.empty()) continue;
        e.present = true;
        // An index rather than a pointer, because frames_ may reallocate while later sprites are
        // added.
        e.first_frame = static_cast<int>(frames_.size());
        // The table decides the frame count; an atlas made from an older table repeats.
        for (int k = 0; k < e.frames; ++k) {
            // With 4 frames in the table and 3 in the atlas, the fourth shows atlas frame 0 again.
            const size_t at = static_cast<size_t>(k) % a->frames.size();
            frame_uv f = uv_of(a->frames[at]);
            const frame_box b = a->box(at);
            if (!b.whole()) {
                const float bw = static_cast<float>(std::max(d.width, 1));
                const float bh = static_cast<float>(std::max(d.height, 1));
                // The trimmed box as fractions of the sprite's box: x from 10 to 30 in a sprite 40
                // wide becomes 0.25 to 0.75. set_weights has to follow these four, since
                // frame_quad uses the weights for trimmed frames.
                f.fx0 = b.x0 / bw;
                f.fy0 = b.y0 / bh;
                f.fx1 = b.x1 / bw;
                f.fy1 = b.y1 / bh;
                f.set_weights();
            }
            frames_.push_back(f);
        }
    }
    // The white block's texel centre on each page, which every primitive samples.
    white_uv_.clear();
    for (const atlas_page& p : atlas_.pages())
        white_uv_.push_back(
            {(static_cast<float>(p.white_x) + 0.5f) / static_cast<float>(std::max(p.width, 1)),
             (static_cast<float>(p.white_y) + 0.5f) / static_cast<float>(std::max(p.height, 1))});
    shape_uv_.assign(static_cast<size_t>(particle_shape::count), {});
    for (int i = 0; i < static_cast<int>(particle_shape::count); ++i) {
        const atlas_rect& r = atlas_.shape(static_cast<particle_shape>(i));
        // A shape without a region keeps its default entry, which drawing recognises by u1 not
        // exceeding u0.
        if (r.w > 0) shape_uv_[static_cast<size_t>(i)] = uv_of(r);
    }
}

// A text already in warned_ is not logged again, so a condition that recurs every frame does not
// flood the log. It is remembered even when there is no log.
void batch_canvas::warn(const char* what) {
    for (const auto& w : warned_)
        if (w == what) return;
    warned_.emplace_back(what);
    if (log_) log_->write(std::string("gfx: ") + what);
}

// Needs a valid id that missing_logged_ already covers; frame_of checks the id and remaps a grown
// table before calling this.
void batch_canvas::missing_sprite(sprite_id s) {
    if (missing_logged_[static_cast<size_t>(s)]) return;
    missing_logged_[static_cast<size_t>(s)] = true;
    if (log_) log_->write("gfx: no art for sprite " + sprites_.get(s).name);
}

// --- Frame and layers ---

void batch_canvas::begin_frame(int target_w, int target_h) {
    // At least 1 x 1, so the layer scales never become zero.
    frame_.target_w = std::max(target_w, 1);
    frame_.target_h = std::max(target_h, 1);
    frame_.vertices.clear();
    frame_.commands.clear();
    for (auto& s : slots_) s.used_this_frame = false;
    // Target and layer are reset before apply_layer, which derives current_ and the clip size from
    // them. Alpha, colour, blend mode and font are not touched here and carry over from the frame
    // before.
    target_depth_ = 0;
    target_ = backbuffer_target;
    layer_ = {};
    apply_layer();
}

void batch_canvas::begin_world(double view_x, double view_y, double view_w, double view_h) {
    // Target pixels per world unit; an empty view falls back to 1 instead of dividing by zero. A
    // 1280 wide target showing 640 units from x = 100 gives a scale of 2 and an offset of -200, so
    // world x 150 lands on pixel 100.
    layer_.sx = view_w > 0 ? frame_.target_w / view_w : 1;
    layer_.sy = view_h > 0 ? frame_.target_h / view_h : 1;
    layer_.ox = -view_x * layer_.sx;
    layer_.oy = -view_y * layer_.sy;
    apply_layer();
}

void batch_canvas::begin_gui(double gui_w, double gui_h) {
    // Like begin_world with the view at the origin: a 320 wide GUI on a 1280 wide target is scaled
    // by 4.
    layer_.sx = gui_w > 0 ? frame_.target_w / gui_w : 1;
    layer_.sy = gui_h > 0 ? frame_.target_h / gui_h : 1;
    layer_.ox = layer_.oy = 0;
    apply_layer();
}

void batch_canvas::apply_layer() {
    // A surface target keeps its own pixels whatever the layer.
    current_ = target_ == backbuffer_target ? layer_ : transform{};
    if (target_ == backbuffer_target) {
        clip_w_ = static_cast<float>(frame_.target_w);
        clip_h_ = static_cast<float>(frame_.target_h);
    } else {
        const surface_slot& ss = slots_[static_cast<size_t>(target_)];
        clip_w_ = static_cast<float>(ss.width);
        clip_h_ = static_cast<float>(ss.height);
    }
}

void batch_canvas::end_frame() {
    if (target_depth_ > 0) {
        warn("a surface was still the target at the end of the frame");
        target_depth_ = 0;
        target_ = backbuffer_target;
        apply_layer();
    }
    // Runs last because it needs the complete list. Only commands change places; the vertices stay
    // where they are, as each command finds its own through first and count.
    lead_with_offscreen_passes();
}

// Commands that draw into surfaces move to the front of the frame wherever that leaves
// every picture the same, so that the render surface is bound once: on the tiled GPUs of
// phones each return to it stores and reloads the whole picture. A command stays where
// it is when an earlier command that stays reads or writes its target, or writes a
// surface it reads; positions are already in target pixels, so only the order changes.
void batch_canvas::lead_with_offscreen_passes() {
    auto& cmds = frame_.commands;
    // Indexed by surface slot. Commands that move need no record here: they keep their order among
    // themselves and all run before those that stay.
    std::array<bool, max_surfaces> read{}, written{};  // by commands that stay
    bool any_moved = false, any_kept = false;
    hoisted_.clear();
    kept_.clear();
    for (const command& c : cmds) {
        const bool offscreen = c.target != backbuffer_target;
        // The surface this command reads, or -1 for a clear or an atlas page.
        const int source =
            c.kind == command_kind::draw && c.texture < 0 ? surface_slot_of_texture(c.texture) : -1;
        // offscreen is tested first because the render surface's target is -1 and must not index
        // the arrays. Given a draw to the screen, a draw into surface 0, a draw of surface 0 to
        // the screen and another draw into surface 0, the second moves to the front; the fourth
        // stays, since the third still has to read the earlier picture.
        const bool free_to_move = offscreen && !read[static_cast<size_t>(c.target)] &&
                                  !written[static_cast<size_t>(c.target)] &&
                                  (source < 0 || !written[static_cast<size_t>(source)]);
        if (free_to_move) {
            hoisted_.push_back(c);
            // Moving matters only when it passes a command that stays. If the offscreen commands
            // already lead, the list is left untouched and the copying below is skipped.
            any_moved |= any_kept;
            continue;
        }
        kept_.push_back(c);
        any_kept = true;
        if (source >= 0) read[static_cast<size_t>(source)] = true;
        if (offscreen) written[static_cast<size_t>(c.target)] = true;
    }
    if (!any_moved) return;
    cmds.clear();
    cmds.insert(cmds.end(), hoisted_.begin(), hoisted_.end());
    cmds.insert(cmds.end(), kept_.begin(), kept_.end());
}

void batch_canvas::set_alpha(double a) {
    alpha_ = std::clamp(a, 0.0, 1.0);
}

// --- Vertex output ---

vertex* batch_canvas::reserve(int texture, int n) {
    auto& cmds = frame_.commands;
    // Vertices are appended at the end, so the last command's run can grow only while it remains a
    // draw with the same texture, blend mode and target. A clear also ends the run.
    if (cmds.empty() || cmds.back().kind != command_kind::draw || cmds.back().texture != texture ||
        cmds.back().blend != blend_ || cmds.back().target != target_)
        start_command(texture);
    cmds.back().count += static_cast<std::uint32_t>(n);
    // The pointer holds until the next call that grows the array, which may move the storage.
    return frame_.vertices.grow(static_cast<size_t>(n));  // left uninitialised: written next
}

void batch_canvas::start_command(int texture) {
    command c;
    c.kind = command_kind::draw;
    c.blend = blend_;
    c.texture = texture;
    c.target = target_;
    // Taken before reserve grows the array, so it is the index of the first vertex about to be
    // written. The count starts at 0 and reserve adds to it.
    c.first = static_cast<std::uint32_t>(frame_.vertices.size());
    frame_.commands.push_back(c);
}

int batch_canvas::white_page() const {
    // Whichever page the open batch uses: the primitive then continues it.
    const auto& cmds = frame_.commands;
    // Surface textures are negative and have no white block, so an open batch that uses one cannot
    // be continued. Page 0 then serves, which exists because an atlas without pages is replaced.
    if (!cmds.empty() && cmds.back().kind == command_kind::draw && cmds.back().texture >= 0 &&
        cmds.back().blend == blend_ && cmds.back().target == target_)
        return cmds.back().texture;
    return 0;
}

void batch_canvas::white_uv(int page, float& u, float& v) const {
    const white_texel& w = white_uv_[static_cast<size_t>(page)];
    u = w.u;
    v = w.v;
}

void batch_canvas::to_target(double x, double y, float& tx, float& ty) const {
    tx = static_cast<float>(x * current_.sx + current_.ox);
    ty = static_cast<float>(y * current_.sy + current_.oy);
}

// Corners come in the order top-left, top-right, bottom-right, bottom-left, in the coordinates of
// the current layer or surface; u0, v0 belongs to the first and u1, v1 to the third.
void batch_canvas::quad(int texture, const double (&px)[4], const double (&py)[4], float u0,
                        float v0, float u1, float v1, color c, double alpha, bool fill) {
    float tx[4], ty[4];
    for (int i = 0; i < 4; ++i) {
        tx[i] = static_cast<float>(px[i] * current_.sx + current_.ox);
        ty[i] = static_cast<float>(py[i] * current_.sy + current_.oy);
    }
    // Tested before reserve, so a quad that is not visible takes no vertices and does not start a
    // command.
    if (outside_target(tx, ty)) return;
    const std::uint8_t a = to_byte(alpha);
    const std::uint8_t f = fill ? 255 : 0;
    const auto corner = [&](int i, float u, float v) {
        return vertex{tx[i], ty[i], u, v, c.r, c.g, c.b, a, f, {0, 0, 0}};
    };
    vertex* out = reserve(texture, quad_vertices);
    out[0] = corner(0, u0, v0);
    out[1] = corner(1, u1, v0);
    out[2] = corner(2, u1, v1);
    out[3] = corner(3, u0, v1);
}

// All four corners share one white texel, so the quad shows the plain vertex colour and can join a
// batch of sprites from the same page.
void batch_canvas::solid_quad(const double (&px)[4], const double (&py)[4], color c, double alpha) {
    const int page = white_page();
    float u, v;
    white_uv(page, u, v);
    quad(page, px, py, u, v, u, v, c, alpha, false);
}

void batch_canvas::solid_tri(double x1, double y1, double x2, double y2, double x3, double y3) {
    const int page = white_page();
    float u, v;
    white_uv(page, u, v);
    // A quad whose last corner is its third: the second triangle covers nothing.
    vertex* out = reserve(page, quad_vertices);
    const double xs[4] = {x1, x2, x3, x3}, ys[4] = {y1, y2, y3, y3};
    const std::uint8_t a = to_byte(alpha_);
    for (int i = 0; i < quad_vertices; ++i) {
        vertex& o = out[i];
        to_target(xs[i], ys[i], o.x, o.y);
        o.u = u;
        o.v = v;
        o.r = color_.r;
        o.g = color_.g;
        o.b = color_.b;
        o.a = a;
        o.fill = 0;
        // The room was handed out uninitialised, so every field has to be set, padding included.
        o.pad[0] = o.pad[1] = o.pad[2] = 0;
    }
}

// --- Sprites ---

const batch_canvas::frame_uv* batch_canvas::frame_of(sprite_id s, double frame,
                                                     const sprite_entry** e) {
    *e = nullptr;
    // The two results tell the cases apart: an invalid id leaves *e null and nothing is drawn,
    // while a sprite without art sets *e but returns null, so the caller can draw a box of the
    // right size.
    if (!sprites_.valid(s)) return nullptr;
    // Remapping rebuilds entries_ and frames_, so the reference is taken only afterwards and
    // earlier frame pointers no longer hold.
    if (static_cast<size_t>(s) >= entries_.size()) map_sprites();  // the table grew
    const sprite_entry& entry = entries_[static_cast<size_t>(s)];
    *e = &entry;
    if (!entry.present) {
        missing_sprite(s);
        return nullptr;
    }
    // Frames wrap round in both directions. With 4 frames, 5.7 floors to 5 and shows frame 1; -1
    // leaves a remainder of -1 in C++, which the next line lifts to 3.
    long k = static_cast<long>(std::floor(frame)) % entry.frames;
    if (k < 0) k += entry.frames;
    return &frames_[static_cast<size_t>(entry.first_frame + k)];
}

void batch_canvas::sprite(sprite_id s, double frame, double x, double y, double xscale,
                          double yscale, double angle, color tint, double alpha) {
    sprite_quad(s, frame, x, y, xscale, yscale, turn_of(angle), tint, alpha, false);
}

// Takes the cosine and sine ready made, so one turn can serve many sprites at the same angle.
void batch_canvas::sprite_turned(sprite_id s, double frame, double x, double y, double xscale,
                                 double yscale, const turn& angle, color tint, double alpha) {
    sprite_quad(s, frame, x, y, xscale, yscale, angle, tint, alpha, false);
}

void batch_canvas::sprite_silhouette(sprite_id s, double frame, double x, double y, double xscale,
                                     double yscale, double angle, color fill, double alpha) {
    // The final true sets the vertices' fill, so texels are drawn in the given colour instead of
    // being tinted by it.
    sprite_quad(s, frame, x, y, xscale, yscale, turn_of(angle), fill, alpha, true);
}

void batch_canvas::sprite_quad(sprite_id s, double frame, double x, double y, double xscale,
                               double yscale, const turn& angle, color c, double alpha,
                               bool silhouette) {
    const sprite_entry* e = nullptr;
    const frame_uv* f = frame_of(s, frame, &e);
    if (!e) return;
    double px[4], py[4];
    // Size and origin come from the sprite table, not the atlas, so a missing sprite still gets a
    // box in the right place. The corners span the whole box; frame_quad narrows them to the
    // trimmed part.
    place(e->width, e->height, e->xorigin, e->yorigin, x, y, xscale, yscale, angle, px, py);
    if (!f) {
        // Without its pixels a sprite shows as a box: magenta, or the silhouette's colour.
        solid_quad(px, py, silhouette ? c : c_missing, alpha);
        return;
    }
    frame_quad(*f, px, py, c, alpha, silhouette);
}

void batch_canvas::frame_quad(const frame_uv& f, const double (&px)[4], const double (&py)[4],
                              color c, double alpha, bool fill) {
    // Exact comparison is enough here: an edge equal to the sprite's size divides to exactly 1.
    if (f.fx0 == 0 && f.fy0 == 0 && f.fx1 == 1 && f.fy1 == 1) {
        quad(f.page, px, py, f.u0, f.v0, f.u1, f.v1, c, alpha, fill);
        return;
    }
    // Bilinear inside the corners, so a stretched four-corner drawing keeps the image where
    // the whole box would have put it; the weights of the box's corners were worked out
    // with the frame.
    double qx[4], qy[4];
    for (int i = 0; i < 4; ++i) {
        const double(&w)[4] = f.weights[i];
        // A corner a quarter of the way along the top edge has the weights 0.75, 0.25, 0 and 0, so
        // box corners at x = 0 and x = 40 put it at 10.
        qx[i] = w[0] * px[0] + w[1] * px[1] + w[2] * px[2] + w[3] * px[3];
        qy[i] = w[0] * py[0] + w[1] * py[1] + w[2] * py[2] + w[3] * py[3];
    }
    quad(f.page, qx, qy, f.u0, f.v0, f.u1, f.v1, c, alpha, fill);
}

void batch_canvas::sprite_corners(sprite_id s, double frame, double x1, double y1, double x2,
                                  double y2, double x3, double y3, double x4, double y4,
                                  double alpha) {
    const sprite_entry* e = nullptr;
    const frame_uv* f = frame_of(s, frame, &e);
    if (!e) return;
    // The corners are given outright, in the same order place produces them, so origin, scale and
    // angle play no part.
    const double px[4] = {x1, x2, x3, x4}, py[4] = {y1, y2, y3, y4};
    if (!f) {
        solid_quad(px, py, c_missing, alpha);
        return;
    }
    frame_quad(*f, px, py, c_white, alpha, false);
}

void batch_canvas::shape(particle_shape p, double x, double y, double xscale, double yscale,
                         double angle, color c, double alpha) {
    shape_turned(p, x, y, xscale, yscale, turn_of(angle), c, alpha);
}

void batch_canvas::shape_turned(particle_shape p, double x, double y, double xscale, double yscale,
                                const turn& angle, color c, double alpha) {
    const int i = static_cast<int>(p);
    // An enum can hold a value cast from any integer, and count itself names no shape, so the
    // range is checked before indexing.
    if (i < 0 || i >= static_cast<int>(particle_shape::count)) return;
    // The origin is the middle of the image, so (x, y) is the shape's centre; a scale of 0.5 gives
    // a square of 32 pixels.
    constexpr double half = particle_shape_size / 2.0;
    double px[4], py[4];
    place(particle_shape_size, particle_shape_size, half, half, x, y, xscale, yscale, angle, px,
          py);
    const frame_uv& f = shape_uv_[static_cast<size_t>(i)];
    if (f.u1 <= f.u0) {
        solid_quad(px, py, c, alpha);  // an atlas without shapes: plain squares
        return;
    }
    quad(f.page, px, py, f.u0, f.v0, f.u1, f.v1, c, alpha, false);
}

// --- Primitives ---

batch_canvas::shape_quads batch_canvas::reserve_shapes(particle_shape p, int n) {
    // Hands out room for n quads that the caller fills itself, bypassing quad. The caller
    // therefore has to apply the transform and the clip test on its own, with the values copied
    // below, and return what it did not fill through shapes_unused.
    shape_quads q;
    const int i = static_cast<int>(p);
    if (n <= 0 || i < 0 || i >= static_cast<int>(particle_shape::count)) return q;
    const frame_uv& f = shape_uv_[static_cast<size_t>(i)];
    int page = f.page;
    if (f.u1 > f.u0) {
        q.u0 = f.u0, q.v0 = f.v0, q.u1 = f.u1, q.v1 = f.v1;
    } else {  // an atlas without shapes: plain squares, as shape() draws them
        // The page is chosen before reserve, so plain squares continue the open batch where they
        // can.
        page = white_page();
        white_uv(page, q.u0, q.v0);
        q.u1 = q.u0, q.v1 = q.v0;
    }
    q.out = reserve(page, quad_vertices * n);
    q.sx = current_.sx, q.sy = current_.sy, q.ox = current_.ox, q.oy = current_.oy;
    q.clip_w = clip_w_, q.clip_h = clip_h_;
    return q;
}

void batch_canvas::shapes_unused(int n) {
    if (n <= 0 || frame_.commands.empty()) return;
    // Only the tail can be given back: the filled quads must come first, and nothing else may be
    // drawn between reserve_shapes and this call. After reserving 100 quads and filling 80, n = 20
    // drops the last 80 vertices.
    const auto v = static_cast<std::uint32_t>(quad_vertices * n);
    command& last = frame_.commands.back();
    // The count is unsigned, so it is limited to what the command holds rather than wrapping
    // round. A command left with no vertices stays in the list, and measure skips it.
    last.count -= std::min(last.count, v);
    frame_.vertices.shrink(v);
}

void batch_canvas::line(double x1, double y1, double x2, double y2, double width) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction, and the division below would be by zero.
    if (len <= 0 || width <= 0) return;
    // Half the width along the line's normal. From (0, 0) to (10, 0) with width 2 this is (0, 1),
    // so the quad reaches from y = -1 to y = 1.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    const double px[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    const double py[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    solid_quad(px, py, color_, alpha_);
}

void batch_canvas::circle(double x, double y, double radius, bool outline) {
    if (radius <= 0) return;
    const int n = circle_segments(radius);
    const double step = 2 * pi / n;
    // A band one pixel wide centred on the radius, for the outline.
    const double ri = std::max(radius - 0.5, 0.0) / radius, ro = (radius + 0.5) / radius;
    // Starts at angle 0 and joins each point to the one before; the last step comes back to the
    // start and closes the ring. The filled form is a fan of triangles around the centre.
    double pcx = x + radius, pcy = y;
    for (int i = 1; i <= n; ++i) {
        const double cx = x + radius * std::cos(step * i), cy = y - radius * std::sin(step * i);
        if (!outline) {
            solid_tri(x, y, pcx, pcy, cx, cy);
        } else {
            const double px[4] = {x + (pcx - x) * ro, x + (cx - x) * ro, x + (cx - x) * ri,
                                  x + (pcx - x) * ri};
            const double py[4] = {y + (pcy - y) * ro, y + (cy - y) * ro, y + (cy - y) * ri,
                                  y + (pcy - y) * ri};
            solid_quad(px, py, color_, alpha_);
        }
        pcx = cx;
        pcy = cy;
    }
}

void batch_canvas::rectangle(double x1, double y1, double x2, double y2, bool outline) {
    // Corners may come in any order; the edges below rely on x1 <= x2 and y1 <= y2.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const auto box = [this](double l, double t, double r, double b) {
        if (r <= l || b <= t) return;
        const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
        solid_quad(px, py, color_, alpha_);
    };
    // At 2 units or less the border strips would meet or overlap, so the whole area is filled once
    // instead.
    if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
        box(x1, y1, x2, y2);
        return;
    }
    box(x1, y1, x2, y1 + 1);
    box(x1, y2 - 1, x2, y2);
    // The side strips stop short of the top and bottom ones. For a rectangle from (0, 0) to (10,
    // 8) they run from y = 1 to 7, so no corner is covered twice, which would show with a
    // translucent colour.
    box(x1, y1 + 1, x1 + 1, y2 - 1);
    box(x2 - 1, y1 + 1, x2, y2 - 1);
}

// --- Text ---

void batch_canvas::text(double x, double y, std::string_view s, double xscale, double yscale,
                        double angle) {
    const font_face* f = atlas_.font(index_of(font_));
    // Falls back to font 0 when the chosen font is not in the atlas; string_width and
    // string_height do the same, so measurements match what is drawn.
    if (!f) f = atlas_.font(0);
    if (!f) {
        warn("text drawn with no font in the atlas");
        return;
    }
    const auto& pages = atlas_.pages();
    const int page_count = static_cast<int>(pages.size());
    // Worked out once for the whole string rather than for each glyph.
    const turn a = turn_of(angle);
    const double c = a.cosine, sn = a.sine;
    layout_text(*f, s, halign_, valign_, [&](const glyph& g, double pen, double baseline) {
        // Scaling covers the pen position as well as the glyph's box, so spacing grows with the
        // letters: pen 10, x0 1 and a scale of 2 put the left edge at 22. The whole string then
        // turns about (x, y), not each glyph about itself.
        const double l = (pen + g.x0) * xscale, r = (pen + g.x1) * xscale;
        const double t = (baseline + g.y0) * yscale, b = (baseline + g.y1) * yscale;
        const double lx[4] = {l, r, r, l}, ly[4] = {t, t, b, b};
        double px[4], py[4];
        for (int i = 0; i < 4; ++i) {
            px[i] = x + lx[i] * c + ly[i] * sn;
            py[i] = y - lx[i] * sn + ly[i] * c;
        }
        const int page = std::clamp(g.rect.page, 0, page_count - 1);
        const float pw = static_cast<float>(std::max(pages[static_cast<size_t>(page)].width, 1));
        const float ph = static_cast<float>(std::max(pages[static_cast<size_t>(page)].height, 1));
        quad(page, px, py, static_cast<float>(g.rect.x) / pw, static_cast<float>(g.rect.y) / ph,
             static_cast<float>(g.rect.x + g.rect.w) / pw,
             static_cast<float>(g.rect.y + g.rect.h) / ph, color_, alpha_, false);
    });
}

// Measured at scale 1: a caller that passes a scale to text has to multiply the result by it.
// Without any font the width is 0.
double batch_canvas::string_width(std::string_view s) const {
    const font_face* f = atlas_.font(index_of(font_));
    if (!f) f = atlas_.font(0);
    return f ? measure_text(*f, s).width : 0;
}

double batch_canvas::string_height(std::string_view s) const {
    const font_face* f = atlas_.font(index_of(font_));
    if (!f) f = atlas_.font(0);
    return f ? measure_text(*f, s).height : 0;
}

}  // namespace rt::gfx
