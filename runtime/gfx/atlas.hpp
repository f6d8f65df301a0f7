// The atlas: where every sprite frame, particle shape and font glyph lies on the texture
// pages generated at build time (tools/atlas), read from the metrics file atlas.txt.
// Positions on a page are in page pixels; sizes of sprites and glyphs are logical pixels
// (the pages are drawn at `scale` page pixels per logical pixel, 2 or more).
//
// Every page holds a small white block, so untextured primitives can be drawn with
// whichever page is bound and do not break a batch. An atlas that failed to load still has
// one page (a white 4 x 4 block in memory), so drawing always works.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::gfx {

// Region of a page, in page pixels. A mirrored frame reads its twin's pixels right to left:
// x is then the region's right edge and w is negative, so that texture coordinates taken
// from x and x + w come out swapped left-right and no drawing path needs to know.
struct atlas_rect {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

struct atlas_page {
    std::string file;  // PNG file name relative to the atlas folder; empty for in-memory
    int width = 0, height = 0;
    int white_x = 0, white_y = 0;      // a texel inside the white block, page pixels
    std::vector<std::uint8_t> pixels;  // RGBA, straight alpha; empty until loaded
};

// The part of a sprite's box that a frame's image covers, logical pixels from the box's
// top-left. The atlas tool trims the empty margins of a frame away; the rest is transparent.
struct frame_box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool whole() const { return x1 <= x0 || y1 <= y0; }  // the default: the whole box
};

// A frame the atlas holds no pixels of: it shows another frame (its twin) flipped left to
// right about the origin, as the twin drawn with an x scale of -1 would look.
struct frame_mirror {
    std::string sprite;  // the twin's
    int frame = -1;      // -1: the frame has pixels of its own
};

struct atlas_sprite {
    std::string name;
    int width = 0, height = 0;        // logical
    double xorigin = 0, yorigin = 0;  // logical
    std::vector<atlas_rect> frames;
    std::vector<frame_box> boxes;  // one per frame, or empty: every frame fills the box
    // One per frame, or empty: none is mirrored. Reading the file fills the frames and
    // boxes of mirrored ones from their twins; an atlas built in memory keeps what it was given.
    std::vector<frame_mirror> mirrors;
    frame_box box(size_t frame) const { return frame < boxes.size() ? boxes[frame] : frame_box{}; }
    bool mirrored(size_t frame) const {
        return frame < mirrors.size() && mirrors[frame].frame >= 0;
    }
};

struct glyph {
    std::uint32_t codepoint = 0;
    float advance = 0;                     // logical pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline
    atlas_rect rect;                       // w = 0 for blanks
};

struct font_face {
    std::string name;
    float size = 0;             // nominal size, logical pixels
    float ascent = 0;           // baseline below the top of a line, logical
    float line_height = 0;      // distance between baselines, logical
    std::vector<glyph> glyphs;  // sorted by codepoint
    struct kern_pair {
        std::uint32_t first, second;
        float amount;
    };
    std::vector<kern_pair> kerning;  // sorted by (first, second)

    const glyph* find(std::uint32_t cp) const;
    float kern(std::uint32_t first, std::uint32_t second) const;
};

// Built-in particle shapes, drawn from the atlas like sprites. The image of every shape is
// particle_shape_size logical pixels square, which a particle's size multiplies.
enum class particle_shape : std::uint8_t {
    pixel,
    disk,
    square,
    line,
    star,
    circle,
    ring,
    sphere,
    flare,
    spark,
    explosion,
    cloud,
    smoke,
    snow,
    count
};
constexpr int particle_shape_size = 64;
const char* particle_shape_name(particle_shape s);

class atlas {
  public:
    atlas();  // the fallback: one white page, nothing else

    // Parses atlas.txt; pages are named, not loaded (the GL renderer reads the PNGs). On
    // failure returns false with a reason and leaves this atlas as it was.
    bool parse(std::string_view text, std::string& error);
    bool load_file(const std::string& path, std::string& error);
    // Writes the metrics in the same format (the atlas tool uses this).
    std::string serialize() const;

    float scale() const { return scale_; }
    const std::vector<atlas_page>& pages() const { return pages_; }
    std::vector<atlas_page>& pages() { return pages_; }
    const atlas_sprite* find_sprite(std::string_view name) const;
    const std::vector<atlas_sprite>& sprites() const { return sprites_; }
    const atlas_rect& shape(particle_shape s) const { return shapes_[static_cast<int>(s)]; }
    // Sprites the tool found no drawing for and drew as labelled cards: the game runs, and
    // the asset tests fail until they have their art.
    const std::vector<std::string>& placeholders() const { return placeholders_; }
    int font_count() const { return static_cast<int>(fonts_.size()); }
    int find_font(std::string_view name) const;  // -1 when unknown
    const font_face* font(int id) const;

    // Building in memory (the tool, tests, fallbacks).
    int add_page(atlas_page p);
    void clear_pages() { pages_.clear(); }
    void add_sprite(atlas_sprite s) { sprites_.push_back(std::move(s)); }
    void set_shape(particle_shape s, atlas_rect r) { shapes_[static_cast<int>(s)] = r; }
    void add_placeholder(std::string sprite) { placeholders_.push_back(std::move(sprite)); }
    int add_font(font_face f);
    void set_scale(float s) { scale_ = s; }

  private:
    float scale_ = 1;
    std::vector<atlas_page> pages_;
    std::vector<atlas_sprite> sprites_;
    atlas_rect shapes_[static_cast<int>(particle_shape::count)];
    std::vector<font_face> fonts_;
    std::vector<std::string> placeholders_;
};

}  // namespace rt::gfx
