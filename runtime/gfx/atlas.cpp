// Reading and writing the atlas metrics file. The format is line-based text so that a
// person can check what the atlas tool produced:
//
//   scale S
//   page INDEX FILE WIDTH HEIGHT WHITE_X WHITE_Y
//   sprite NAME WIDTH HEIGHT XORIGIN YORIGIN FRAMES   then FRAMES lines: frame PAGE X Y W H
//                                                     [X0 Y0 X1 Y1]  (trimmed: the part of
//                                                     the box the image covers, logical)
//                                                     or mirror TWIN FRAME (that frame of
//                                                     sprite TWIN, flipped left to right)
//   shape NAME PAGE X Y W H
//   placeholder SPRITE                               (no drawing: a labelled card)
//   font NAME SIZE ASCENT LINE_HEIGHT
//   glyph CODEPOINT ADVANCE X0 Y0 X1 Y1 PAGE X Y W H  (belongs to the last font)
//   kern FIRST SECOND AMOUNT                         (belongs to the last font)
#include "runtime/gfx/atlas.hpp"

#include <algorithm>
#include <cstdio>

#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace rt::gfx {
namespace {

const char* const shape_names[] = {"pixel",     "disk",  "square", "line",  "star",
                                   "circle",    "ring",  "sphere", "flare", "spark",
                                   "explosion", "cloud", "smoke",  "snow"};
static_assert(sizeof(shape_names) / sizeof(shape_names[0]) ==
              static_cast<size_t>(particle_shape::count));

atlas_page white_page() {
    atlas_page p;
    p.width = p.height = 4;
    p.white_x = p.white_y = 2;
    p.pixels.assign(4 * 4 * 4, 255);
    return p;
}

bool kern_less(const font_face::kern_pair& a, const font_face::kern_pair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

// A number as the atlas has always been written: seven significant digits, the shortest
// form ("2.001", "29.985", "1e-05").
std::string real_text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

// The twin's frame as the mirrored frame shows it: the same pixels read right to left, and
// the part of the box they cover flipped from about the twin's origin to about this one's.
void mirror_frame(atlas_sprite& s, size_t k, const atlas_sprite& twin, size_t t) {
    const atlas_rect& r = twin.frames[t];
    s.frames[k] = {r.page, r.x + r.w, r.y, -r.w, r.h};
    frame_box b = twin.box(t);
    if (b.whole()) b = {0, 0, static_cast<float>(twin.width), static_cast<float>(twin.height)};
    const float about = static_cast<float>(s.xorigin + twin.xorigin);
    const frame_box m{about - b.x1, b.y0, about - b.x0, b.y1};
    if (m.x0 == 0 && m.y0 == 0 && m.x1 == s.width && m.y1 == s.height) return;  // the whole box
    s.boxes.resize(s.frames.size());
    s.boxes[k] = m;
}

}  // namespace

const char* particle_shape_name(particle_shape s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < static_cast<int>(particle_shape::count) ? shape_names[i] : "?";
}

const glyph* font_face::find(std::uint32_t cp) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                               [](const glyph& g, std::uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == cp ? &*it : nullptr;
}

float font_face::kern(std::uint32_t first, std::uint32_t second) const {
    if (kerning.empty()) return 0;
    const kern_pair key{first, second, 0};
    auto it = std::lower_bound(kerning.begin(), kerning.end(), key, kern_less);
    return it != kerning.end() && it->first == first && it->second == second ? it->amount : 0;
}

atlas::atlas() {
    pages_.push_back(white_page());
}

int atlas::add_page(atlas_page p) {
    pages_.push_back(std::move(p));
    return static_cast<int>(pages_.size() - 1);
}

int atlas::add_font(font_face f) {
    std::sort(f.glyphs.begin(), f.glyphs.end(),
              [](const glyph& a, const glyph& b) { return a.codepoint < b.codepoint; });
    std::sort(f.kerning.begin(), f.kerning.end(), kern_less);
    fonts_.push_back(std::move(f));
    return static_cast<int>(fonts_.size() - 1);
}

const atlas_sprite* atlas::find_sprite(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

int atlas::find_font(std::string_view name) const {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].name == name) return static_cast<int>(i);
    return -1;
}

const font_face* atlas::font(int id) const {
    return id >= 0 && id < font_count() ? &fonts_[static_cast<size_t>(id)] : nullptr;
}

bool atlas::parse(std::string_view text, std::string& error) {
    atlas parsed;
    parsed.pages_.clear();
    line_reader in(text);
    std::string_view line;
    int number = 0;
    int frames_left = 0;
    struct pending_mirror {
        size_t sprite, frame;
        int line;
    };
    std::vector<pending_mirror> mirrors;
    auto fail = [&](const char* why) {
        error = "atlas line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (in.next(line)) {
        ++number;
        word_reader w(before_comment(line));
        std::string key;
        if (!w.read(key)) continue;
        if (frames_left > 0 && key != "frame" && key != "mirror")
            return fail("sprite has too few frames");
        if (key == "scale") {
            if (!w.read(parsed.scale_) || parsed.scale_ <= 0) return fail("bad scale");
        } else if (key == "page") {
            int index = 0;
            atlas_page p;
            if (!w.read(index, p.file, p.width, p.height, p.white_x, p.white_y))
                return fail("bad page");
            if (p.file == "-") p.file.clear();
            if (index != static_cast<int>(parsed.pages_.size())) return fail("pages out of order");
            parsed.pages_.push_back(std::move(p));
        } else if (key == "sprite") {
            atlas_sprite s;
            int frames = 0;
            if (!w.read(s.name, s.width, s.height, s.xorigin, s.yorigin, frames) || frames < 1)
                return fail("bad sprite");
            parsed.sprites_.push_back(std::move(s));
            frames_left = frames;
        } else if (key == "frame") {
            atlas_rect r;
            if (frames_left <= 0) return fail("frame outside a sprite");
            if (!w.read(r.page, r.x, r.y, r.w, r.h)) return fail("bad frame");
            // Optional: the part of the box the image covers (a trimmed frame).
            frame_box b;
            if (!w.at_end()) {
                if (!w.read(b.x0, b.y0, b.x1, b.y1) || b.whole()) return fail("bad frame box");
            }
            atlas_sprite& s = parsed.sprites_.back();
            if (!b.whole() || !s.boxes.empty()) {
                s.boxes.resize(s.frames.size());  // the frames before it fill the box
                s.boxes.push_back(b);
            }
            s.frames.push_back(r);
            --frames_left;
        } else if (key == "mirror") {
            frame_mirror m;
            if (frames_left <= 0) return fail("frame outside a sprite");
            if (!w.read(m.sprite, m.frame) || m.frame < 0) return fail("bad mirror");
            atlas_sprite& s = parsed.sprites_.back();
            s.mirrors.resize(s.frames.size());
            s.mirrors.push_back(std::move(m));
            if (!s.boxes.empty()) s.boxes.emplace_back();
            mirrors.push_back({parsed.sprites_.size() - 1, s.frames.size(), number});
            s.frames.emplace_back();
            --frames_left;
        } else if (key == "shape") {
            std::string name;
            atlas_rect r;
            if (!w.read(name, r.page, r.x, r.y, r.w, r.h)) return fail("bad shape");
            for (int i = 0; i < static_cast<int>(particle_shape::count); ++i)
                if (name == shape_names[i]) parsed.shapes_[i] = r;
        } else if (key == "placeholder") {
            std::string name;
            if (!w.read(name)) return fail("bad placeholder");
            parsed.placeholders_.push_back(name);
        } else if (key == "font") {
            font_face f;
            if (!w.read(f.name, f.size, f.ascent, f.line_height)) return fail("bad font");
            parsed.fonts_.push_back(std::move(f));
        } else if (key == "glyph") {
            glyph g;
            if (parsed.fonts_.empty()) return fail("glyph before a font");
            if (!w.read(g.codepoint, g.advance, g.x0, g.y0, g.x1, g.y1, g.rect.page, g.rect.x,
                        g.rect.y, g.rect.w, g.rect.h))
                return fail("bad glyph");
            parsed.fonts_.back().glyphs.push_back(g);
        } else if (key == "kern") {
            font_face::kern_pair k{};
            if (parsed.fonts_.empty()) return fail("kern before a font");
            if (!w.read(k.first, k.second, k.amount)) return fail("bad kern");
            parsed.fonts_.back().kerning.push_back(k);
        } else {
            return fail("unknown key");
        }
    }
    if (frames_left > 0) return fail("sprite has too few frames");
    if (parsed.pages_.empty()) return fail("no pages");
    // Twins may come later in the file: mirrored frames are filled in once all is read.
    const atlas_sprite* twin = nullptr;
    for (const pending_mirror& p : mirrors) {
        number = p.line;
        atlas_sprite& s = parsed.sprites_[p.sprite];
        const frame_mirror& m = s.mirrors[p.frame];
        // A sprite's mirrored frames mostly share one twin: look it up only when it changes.
        if (!twin || twin->name != m.sprite) {
            twin = nullptr;
            for (const auto& t : parsed.sprites_)
                if (t.name == m.sprite) twin = &t;
        }
        if (!twin) return fail("a mirror of a sprite that does not exist");
        const size_t t = static_cast<size_t>(m.frame);
        if (t >= twin->frames.size()) return fail("a mirror of a frame that does not exist");
        if (twin->mirrored(t)) return fail("a mirror of a mirrored frame");
        mirror_frame(s, p.frame, *twin, t);
    }
    const auto page_ok = [&](const atlas_rect& r) {
        return r.w == 0 || (r.page >= 0 && r.page < static_cast<int>(parsed.pages_.size()));
    };
    for (const auto& s : parsed.sprites_)
        for (const auto& r : s.frames)
            if (!page_ok(r)) return fail("a frame on a page that does not exist");
    for (const auto& f : parsed.fonts_)
        for (const auto& g : f.glyphs)
            if (!page_ok(g.rect)) return fail("a glyph on a page that does not exist");
    std::vector<font_face> fonts = std::move(parsed.fonts_);
    parsed.fonts_.clear();
    for (auto& f : fonts) parsed.add_font(std::move(f));  // sorts glyphs and pairs
    *this = std::move(parsed);
    return true;
}

bool atlas::load_file(const std::string& path, std::string& error) {
    std::string text;
    return read_text_file(path, text, error) && parse(text, error);
}

std::string atlas::serialize() const {
    using std::to_string;
    std::string o = "# Generated by tools/atlas; do not edit.\n";
    o += "scale " + real_text(scale_) + "\n";
    for (size_t i = 0; i < pages_.size(); ++i) {
        const auto& p = pages_[i];
        o += "page " + to_string(i) + ' ' + (p.file.empty() ? "-" : p.file) + ' ' +
             to_string(p.width) + ' ' + to_string(p.height) + ' ' + to_string(p.white_x) + ' ' +
             to_string(p.white_y) + "\n";
    }
    for (const auto& s : sprites_) {
        o += "sprite " + s.name + ' ' + to_string(s.width) + ' ' + to_string(s.height) + ' ' +
             real_text(s.xorigin) + ' ' + real_text(s.yorigin) + ' ' + to_string(s.frames.size()) +
             "\n";
        for (size_t k = 0; k < s.frames.size(); ++k) {
            if (s.mirrored(k)) {
                o += "mirror " + s.mirrors[k].sprite + ' ' + to_string(s.mirrors[k].frame) + "\n";
                continue;
            }
            const auto& r = s.frames[k];
            o += "frame " + to_string(r.page) + ' ' + to_string(r.x) + ' ' + to_string(r.y) + ' ' +
                 to_string(r.w) + ' ' + to_string(r.h);
            const frame_box b = s.box(k);
            if (!b.whole())
                o += ' ' + real_text(b.x0) + ' ' + real_text(b.y0) + ' ' + real_text(b.x1) + ' ' +
                     real_text(b.y1);
            o += "\n";
        }
    }
    for (int i = 0; i < static_cast<int>(particle_shape::count); ++i) {
        const auto& r = shapes_[i];
        if (r.w > 0)
            o += std::string("shape ") + shape_names[i] + ' ' + to_string(r.page) + ' ' +
                 to_string(r.x) + ' ' + to_string(r.y) + ' ' + to_string(r.w) + ' ' +
                 to_string(r.h) + "\n";
    }
    for (const auto& name : placeholders_) o += "placeholder " + name + "\n";
    for (const auto& f : fonts_) {
        o += "font " + f.name + ' ' + real_text(f.size) + ' ' + real_text(f.ascent) + ' ' +
             real_text(f.line_height) + "\n";
        for (const auto& g : f.glyphs)
            o += "glyph " + to_string(g.codepoint) + ' ' + real_text(g.advance) + ' ' +
                 real_text(g.x0) + ' ' + real_text(g.y0) + ' ' + real_text(g.x1) + ' ' +
                 real_text(g.y1) + ' ' + to_string(g.rect.page) + ' ' + to_string(g.rect.x) + ' ' +
                 to_string(g.rect.y) + ' ' + to_string(g.rect.w) + ' ' + to_string(g.rect.h) + "\n";
        for (const auto& k : f.kerning)
            o += "kern " + to_string(k.first) + ' ' + to_string(k.second) + ' ' +
                 real_text(k.amount) + "\n";
    }
    return o;
}

}  // namespace rt::gfx
