// snow_atlas: builds the texture atlas at build time. Reads the sprite table and the font
// table, draws every sprite frame with its art (art/, at `scale` pixels per logical pixel,
// trimmed to what it covers), the particle shapes and every font's glyphs, packs them onto
// pages of 2^n pixels and writes page0.png, page1.png, ... and the metrics atlas.txt into
// the output folder. Each page starts with a white block for untextured drawing. The
// sprites a run draws are packed first, so that a run's frame stays on the first page. A
// sprite of the table without art stops the tool. Frames the table calls mirrors of others
// are not drawn: atlas.txt names their twins, and the game reads the twins' pixels flipped.
//
//   snow_atlas --sprites assets/sprites/sprites.txt --fonts assets/fonts/fonts.txt
//              --out build/debug/assets/gfx [--scale 3] [--font-scale 3]
//              [--page 4096x2048]      (the largest page: 2^n sides, at most twice as wide
//                                       as high; one side alone makes it square)
//              [--padding 3]           (transparent pixels around each image)
//              [--shrink F]            (every resolution times F: a lighter download)
//              [--clear-hidden M]      (clears what the rider's upper layers always cover,
//                                       keeping M pixels around what they show)
//              [--sheet contact.png]   (every sprite's frames on one labelled picture)
#include <stb_rect_pack.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/art/catalogue.hpp"
#include "assets/art/paint.hpp"
#include "contact_sheet.hpp"
#include "fonts.hpp"
#include "hidden.hpp"
#include "image.hpp"
#include "mirrors.hpp"
#include "png_file.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/font_table.hpp"
#include "shapes.hpp"

namespace {

using namespace atlas_tool;

// Transparent pixels around each image, beside the clear one it has of its own: 3 keep the
// mipmap levels a minified page samples apart; 1 is enough where the page is drawn at its
// size or larger, bilinear filtering reading one texel across (--padding).
int padding = 3;
constexpr int white_side = 8;

struct item {
    image img;
    rt::gfx::atlas_rect* rect = nullptr;  // where to write the place
    rt::gfx::atlas_rect place;
    int group = 0;  // packed in order of group: 0 first
    image whole;    // before its hidden pixels were cleared; empty when none were
};

// Packing order, so that what a run draws shares the first page: the glyphs (0), the slope,
// the default outfit, the coin and the run room's interface (1), the other outfits, as many
// as fit beside them (2), and the rest: menus, shop, wheel (3).
int pack_group(const std::string& name) {
    static const char* prefixes[] = {
        "sprTree",        "sprRock",        "sprSnowman",    "sprLake",
        "sprDeer",        "sprSkier",       "sprYeti",       "sprCoin",
        "sprSnowboarder", "sprButtonPause", "sprPause",      "sprLevelEnd",
        "sprButtonRe",    "sprButton2x",    "sprButtonHome", "sprButtonShopLevelEnd"};
    for (const char* p : prefixes)
        if (name.rfind(p, 0) == 0) return 1;
    if (name.rfind("snowboarder_", 0) == 0)  // the default outfit's names end in no number
        return std::isdigit(static_cast<unsigned char>(name.back())) ? 2 : 1;
    return 3;
}

// A sprite without a drawing: a magenta card of its box with a cross and its name, so that
// nobody takes it for art.
void placeholder_card(cairo_t* cr, int w, int h, const std::string& name, int frame) {
    const double inset = 1;
    art::rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.15);
    art::fill_outlined(cr, art::hex("FF4FD8", 0.85), art::pal::ink, 1.5);
    cairo_move_to(cr, inset, inset);
    cairo_line_to(cr, w - inset, h - inset);
    cairo_move_to(cr, w - inset, inset);
    cairo_line_to(cr, inset, h - inset);
    art::stroke(cr, art::pal::ink, 1);
    const double size = std::min(h * 0.3, w * 1.6 / std::max<size_t>(4, name.size()));
    art::text(cr, name + (frame ? " " + std::to_string(frame) : ""), w / 2.0, h / 2.0, size,
              art::pal::white, art::pal::ink, std::max(1.0, size * 0.12));
}

// The smallest box of pixels that are not fully transparent, with one clear pixel around.
struct trim_box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
trim_box covered(const image& img) {
    trim_box b{img.w, img.h, 0, 0};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y).a > 0) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x1 <= b.x0) return {0, 0, 1, 1};  // an empty frame keeps one clear pixel
    return {std::max(0, b.x0 - 1), std::max(0, b.y0 - 1), std::min(img.w, b.x1 + 1),
            std::min(img.h, b.y1 + 1)};
}

image crop(const image& img, const trim_box& b) {
    image out(b.x1 - b.x0, b.y1 - b.y0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = img.at(b.x0 + x, b.y0 + y);
    return out;
}

image flipped(const image& img) {
    image out(img.w, img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) out.at(x, y) = img.at(img.w - 1 - x, y);
    return out;
}

int next_pot(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Page sizes of 2^n sides up to the largest, smallest first, the squarer of equals first:
// the last page is only as large as what is left on it.
struct page_size {
    int w = 0, h = 0;
};
std::vector<page_size> page_sizes(page_size largest) {
    std::vector<page_size> out;
    for (int w = 256; w <= largest.w; w *= 2)
        for (int h = 256; h <= largest.h; h *= 2)
            if (w >= h && w <= 2 * h) out.push_back({w, h});
    std::stable_sort(out.begin(), out.end(), [](const page_size& a, const page_size& b) {
        return static_cast<long>(a.w) * a.h < static_cast<long>(b.w) * b.h;
    });
    return out;
}

// One page's packing of the images left: the white block first, then group by group, so
// that the first groups take the first page.
struct packing {
    page_size size;
    stbrp_rect white{};
    std::vector<stbrp_rect> rects;
    bool all_packed() const {
        return std::all_of(rects.begin(), rects.end(),
                           [](const stbrp_rect& r) { return r.was_packed; });
    }
};
// With `in_one_go`, every image is packed in one call, tallest first, whatever its group:
// tighter, for a last page, where the order no longer decides which page an image is on.
packing pack_page(const std::vector<item>& items, const std::vector<size_t>& left, page_size size,
                  std::vector<stbrp_node>& nodes, bool in_one_go) {
    packing pk;
    pk.size = size;
    stbrp_context ctx;
    stbrp_init_target(&ctx, size.w, size.h, nodes.data(), static_cast<int>(nodes.size()));
    pk.white.w = pk.white.h = white_side + 2 * padding;
    stbrp_pack_rects(&ctx, &pk.white, 1);
    pk.rects.resize(left.size());
    for (size_t k = 0; k < left.size(); ++k) {
        pk.rects[k].id = static_cast<int>(left[k]);
        pk.rects[k].w = items[left[k]].img.w + 2 * padding;
        pk.rects[k].h = items[left[k]].img.h + 2 * padding;
    }
    for (size_t from = 0; from < pk.rects.size();) {
        size_t to = from;
        const int g = items[left[from]].group;
        while (to < pk.rects.size() && (in_one_go || items[left[to]].group == g)) ++to;
        stbrp_pack_rects(&ctx, pk.rects.data() + from, static_cast<int>(to - from));
        from = to;
    }
    return pk;
}

// Clears in every rider frame what the layers above always cover (hidden.hpp), frame by
// frame of each pose, over every variant the outfit can wear. A mirrored frame has no
// pixels of its own: its twin's clearing serves it, the stack being the twin's flipped.
long clear_rider_hidden(const rt::sprite_table& sprites, const frame_source& src,
                        std::vector<image>& drawn, int margin, std::string& error) {
    constexpr int nl = static_cast<int>(std::size(rider_layers));
    std::vector<size_t> of[std::size(rider_poses)][nl];
    for (size_t i = 0; i < sprites.size(); ++i) {
        int l = 0, p = 0;
        if (rider_layer_of(sprites.get(static_cast<rt::sprite_id>(i)).name, l, p))
            of[p][l].push_back(i);
    }
    long cleared = 0;
    for (auto& pose : of) {
        int frames = -1;
        std::vector<size_t> all;
        for (const auto& variants : pose)
            for (size_t s : variants) {
                const int n = sprites.get(static_cast<rt::sprite_id>(s)).frames;
                if (frames >= 0 && n != frames) return cleared;  // layers that do not stack
                frames = n;
                all.push_back(s);
            }
        for (int f = 0; f < frames; ++f) {
            error = mirrored_stack_fault(sprites, all, f);
            if (!error.empty()) return -1;
            if (src.mirrored(all.front(), f)) continue;
            std::vector<layer_variants> stack(nl);
            for (int l = 0; l < nl; ++l)
                for (size_t s : pose[l])
                    stack[l].push_back(&drawn[src.first[s] + static_cast<size_t>(f)]);
            cleared += clear_hidden(stack, margin);
        }
    }
    return cleared;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "snow_atlas: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, fonts_path, out_dir, sheet_path;
    int scale = 3, hidden_margin = -1;
    page_size largest{4096, 4096};
    double font_scale = 3, shrink = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--sprites")
            sprites_path = value;
        else if (key == "--fonts")
            fonts_path = value;
        else if (key == "--out")
            out_dir = value;
        else if (key == "--sheet")
            sheet_path = value;
        else if (key == "--scale")
            scale = std::max(1, std::atoi(value.c_str()));
        else if (key == "--font-scale")
            font_scale = std::max(1.0, std::atof(value.c_str()));
        else if (key == "--shrink")
            shrink = std::clamp(std::atof(value.c_str()), 0.25, 1.0);
        else if (key == "--padding")
            padding = std::clamp(std::atoi(value.c_str()), 1, 8);
        else if (key == "--clear-hidden")
            hidden_margin = std::max(1, std::atoi(value.c_str()));
        else if (key == "--page") {
            int w = 0, h = 0;
            const int n = std::sscanf(value.c_str(), "%dx%d", &w, &h);
            largest.w = next_pot(std::max(256, w));
            largest.h = n == 2 ? next_pot(std::max(256, h)) : largest.w;
            if (largest.h > largest.w || largest.w > 2 * largest.h)
                return fail("a page is as wide as high or twice as wide: " + value);
        } else
            return fail("unknown option " + key);
    }
    if (out_dir.empty()) return fail("--out is required");

    std::string error;
    rt::sprite_table sprites;
    if (!sprites_path.empty() && !sprites.load_file(sprites_path, error)) return fail(error);
    rt::gfx::font_table fonts;
    if (!fonts_path.empty() && !fonts.load_file(fonts_path, error)) return fail(error);

    rt::gfx::atlas out;
    out.clear_pages();
    out.set_scale(static_cast<float>(scale * shrink));
    font_scale *= shrink;
    std::vector<item> items;

    // Fonts first: the art's lettering uses the first font too. A font that cannot be
    // baked is an error: the game would show no text.
    std::vector<baked_font> baked;
    for (const auto& def : fonts.fonts()) {
        baked_font b;
        if (!bake_font(def, font_scale, b, error)) return fail(error + " (font " + def.name + ")");
        if (!art::font_ready()) art::set_font_file(def.source);
        baked.push_back(std::move(b));
    }

    // Sprites, in table order.
    std::vector<rt::gfx::atlas_sprite> sprite_list;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(i));
        rt::gfx::atlas_sprite s;
        s.name = d.name;
        s.width = d.width;
        s.height = d.height;
        s.xorigin = d.xorigin;
        s.yorigin = d.yorigin;
        s.frames.resize(static_cast<size_t>(d.frames));
        sprite_list.push_back(std::move(s));
    }
    // Every frame drawn, on all cores; then trimmed to what it covers.
    // A sprite without a drawing (one just added to the table) is drawn as a labelled card
    // and listed in the atlas as a placeholder: the game runs, the warning names it, and
    // the asset tests fail until it has its art.
    art::catalogue art_of = art::all_art();
    std::string missing;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(i));
        if (art_of.count(d.name)) continue;
        missing += (missing.empty() ? "" : ", ") + d.name;
        out.add_placeholder(d.name);
        art_of[d.name] = [w = d.width, h = d.height, name = d.name](cairo_t* cr, int frame) {
            placeholder_card(cr, w, h, name, frame);
        };
    }
    if (!missing.empty())
        std::fprintf(stderr, "snow_atlas: warning: no drawing for %s: drawn as placeholders\n",
                     missing.c_str());
    struct job {
        size_t sprite;
        int frame;
    };
    std::vector<job> jobs;  // in the order plan_mirrors numbers the frames
    for (size_t i = 0; i < sprites.size(); ++i)
        for (int f = 0; f < sprites.get(static_cast<rt::sprite_id>(i)).frames; ++f)
            jobs.push_back({i, f});
    frame_source src;
    if (!plan_mirrors(sprites, src, error)) return fail(error);
    const auto mirrored = [&](size_t j) { return src.twin[j] != std::string::npos; };
    std::vector<image> drawn(jobs.size());
    {
        std::mutex next_lock;
        size_t next = 0;
        const auto work = [&] {
            while (true) {
                size_t j;
                {
                    std::lock_guard<std::mutex> lock(next_lock);
                    while (next < jobs.size() && mirrored(next)) ++next;
                    if (next == jobs.size()) return;
                    j = next++;
                }
                const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(jobs[j].sprite));
                const art::frame_painter& paint = art_of.at(d.name);
                const int frame = jobs[j].frame;
                const double res = shrink * (d.resolution > 0 ? d.resolution : scale);
                drawn[j] =
                    art::render(d.width, d.height, res, [&](cairo_t* cr) { paint(cr, frame); });
            }
        };
        const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
    }
    // The sheet shows the mirrored frames as the game will.
    if (!sheet_path.empty()) {
        for (size_t j = 0; j < jobs.size(); ++j)
            if (mirrored(j)) drawn[j] = flipped(drawn[src.twin[j]]);
        if (!write_contact_sheet(sheet_path, sprites, drawn, error)) return fail(error);
        for (size_t j = 0; j < jobs.size(); ++j)
            if (mirrored(j)) drawn[j] = {};
    }
    // The boxes and the colours come from the drawings as they are, so clearing what never
    // shows moves nothing on the page and changes no other pixel.
    std::vector<trim_box> boxes(drawn.size());
    std::vector<image> uncleared(drawn.size());
    for (size_t j = 0; j < drawn.size(); ++j)
        if (!mirrored(j)) boxes[j] = covered(drawn[j]);
    if (hidden_margin > 0) {
        for (size_t j = 0; j < drawn.size(); ++j) {
            int layer = 0, pose = 0;
            if (!mirrored(j) &&
                rider_layer_of(sprites.get(static_cast<rt::sprite_id>(jobs[j].sprite)).name, layer,
                               pose))
                uncleared[j] = crop(drawn[j], boxes[j]);
        }
        const long cleared = clear_rider_hidden(sprites, src, drawn, hidden_margin, error);
        if (cleared < 0) return fail(error);
        std::printf("snow_atlas: %ld hidden pixels of the rider cleared\n", cleared);
    }
    // Pointers into sprite_list are taken only now that it no longer grows.
    for (size_t j = 0; j < jobs.size(); ++j) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(jobs[j].sprite));
        rt::gfx::atlas_sprite& s = sprite_list[jobs[j].sprite];
        if (mirrored(j)) {
            const job& twin = jobs[src.twin[j]];
            s.mirrors.resize(s.frames.size());
            s.mirrors[static_cast<size_t>(jobs[j].frame)] = {
                sprites.get(static_cast<rt::sprite_id>(twin.sprite)).name, twin.frame};
            continue;
        }
        const trim_box& b = boxes[j];
        const float res = static_cast<float>(shrink * (d.resolution > 0 ? d.resolution : scale));
        if (s.boxes.empty()) s.boxes.resize(s.frames.size());
        // To a thousandth of a logical pixel: at a resolution like 1.33 the quotients
        // would fill the metrics file with digits that change nothing.
        const auto logical = [res](int px) { return std::round(px / res * 1000) / 1000; };
        s.boxes[static_cast<size_t>(jobs[j].frame)] = {logical(b.x0), logical(b.y0), logical(b.x1),
                                                       logical(b.y1)};
        items.push_back({crop(drawn[j], b),
                         &s.frames[static_cast<size_t>(jobs[j].frame)],
                         {},
                         pack_group(d.name),
                         std::move(uncleared[j])});
        drawn[j] = {};
    }
    std::vector<rt::gfx::atlas_rect> shape_rects(
        static_cast<size_t>(rt::gfx::particle_shape::count));
    for (int s = 0; s < static_cast<int>(rt::gfx::particle_shape::count); ++s)
        items.push_back({shape_image(static_cast<rt::gfx::particle_shape>(s),
                                     std::max(1, static_cast<int>(std::lround(scale * shrink)))),
                         &shape_rects[static_cast<size_t>(s)],
                         {},
                         0,
                         {}});
    for (auto& b : baked)
        for (size_t g = 0; g < b.face.glyphs.size(); ++g)
            if (b.images[g].w > 0)
                items.push_back({std::move(b.images[g]), &b.face.glyphs[g].rect, {}, 0, {}});
    std::stable_sort(items.begin(), items.end(),
                     [](const item& a, const item& b) { return a.group < b.group; });

    // Pack page by page; what does not fit goes on the next page.
    std::vector<size_t> left(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        left[i] = i;
        if (items[i].img.w + 2 * padding > largest.w || items[i].img.h + 2 * padding > largest.h)
            return fail("an image larger than a page (" + std::to_string(items[i].img.w) + "x" +
                        std::to_string(items[i].img.h) + ")");
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(largest.w));
    int page = 0;
    while (true) {
        // The smallest page that takes everything left, else a whole page filled in order.
        packing pk;
        bool all = false;
        for (const page_size& size : page_sizes(largest)) {
            for (const bool in_one_go : {false, true}) {
                pk = pack_page(items, left, size, nodes, in_one_go);
                if (pk.all_packed()) break;
            }
            if (pk.all_packed()) {
                all = true;
                break;
            }
        }
        if (!all) pk = pack_page(items, left, largest, nodes, false);
        std::vector<stbrp_rect>& rects = pk.rects;
        const stbrp_rect& white = pk.white;
        const int side_w = pk.size.w;
        std::vector<size_t> next;
        int used_h = white.y + white.h;
        for (const auto& r : rects) {
            item& it = items[static_cast<size_t>(r.id)];
            if (!r.was_packed) {
                next.push_back(static_cast<size_t>(r.id));
                continue;
            }
            it.place = {page, r.x + padding, r.y + padding, it.img.w, it.img.h};
            used_h = std::max(used_h, r.y + r.h);
        }
        if (!rects.empty() && next.size() == rects.size()) return fail("packing made no progress");
        const int side_h = next_pot(used_h);
        image pixels(side_w, side_h), whole(side_w, side_h);
        for (int y = 0; y < white_side; ++y)
            for (int x = 0; x < white_side; ++x)
                pixels.at(white.x + padding + x, white.y + padding + y) =
                    whole.at(white.x + padding + x, white.y + padding + y) = {255, 255, 255, 255};
        for (const auto& r : rects)
            if (r.was_packed) {
                const item& it = items[static_cast<size_t>(r.id)];
                pixels.blit(it.img, it.place.x, it.place.y);
                whole.blit(it.whole.w ? it.whole : it.img, it.place.x, it.place.y);
            }
        rt::gfx::atlas_page p;
        p.file = "page" + std::to_string(page) + ".png";
        p.width = side_w;
        p.height = side_h;
        p.white_x = white.x + padding + white_side / 2;
        p.white_y = white.y + padding + white_side / 2;
        std::filesystem::create_directories(out_dir);
        const std::string path = out_dir + "/" + p.file;
        if (!write_png(path, quantize(pixels, &whole), error)) return fail(error);
        out.add_page(std::move(p));
        ++page;
        left = std::move(next);
        if (left.empty()) break;
    }
    // Pages of an earlier, larger atlas would ship by mistake.
    for (int stale = page;; ++stale) {
        const std::string old = out_dir + "/page" + std::to_string(stale) + ".png";
        if (!std::filesystem::exists(old)) break;
        std::filesystem::remove(old);
    }
    for (auto& it : items) *it.rect = it.place;
    for (int s = 0; s < static_cast<int>(rt::gfx::particle_shape::count); ++s)
        out.set_shape(static_cast<rt::gfx::particle_shape>(s), shape_rects[static_cast<size_t>(s)]);
    for (auto& s : sprite_list) out.add_sprite(std::move(s));
    for (auto& b : baked) out.add_font(std::move(b.face));

    const std::string metrics = out_dir + "/atlas.txt";
    std::ofstream m(metrics);
    m << out.serialize();
    if (!m) return fail("cannot write " + metrics);
    const long mirrors = std::count_if(src.twin.begin(), src.twin.end(),
                                       [](size_t t) { return t != std::string::npos; });
    std::printf(
        "snow_atlas: %zu sprites, %d fonts, %zu images on %d page(s), %ld frames "
        "mirrored -> %s\n",
        sprites.size(), out.font_count(), items.size(), page, mirrors, out_dir.c_str());
    return 0;
}
