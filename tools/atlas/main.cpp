// snow_atlas: builds the texture atlas at build time. Reads the sprite table and the font
// table, draws placeholder art for every sprite frame (at `scale` pixels per logical
// pixel), the particle shapes and every font's glyphs, packs them onto pages of 2^n
// pixels and writes page0.png, page1.png, ... and the metrics atlas.txt into the output
// folder. Each page starts with a white block for untextured drawing.
//
//   snow_atlas --sprites assets/sprites/sprites.txt --fonts assets/fonts/fonts.txt
//              --out build/debug/assets/gfx [--scale 2] [--font-scale 3] [--page 2048]
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art.hpp"
#include "fonts.hpp"
#include "image.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/font_table.hpp"

namespace {

using namespace atlas_tool;

constexpr int padding = 3;  // transparent pixels around each image (mipmaps, filtering)
constexpr int white_side = 8;

struct item {
    image img;
    rt::gfx::atlas_rect* rect = nullptr;  // where to write the place
    rt::gfx::atlas_rect place;
};

int next_pot(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "snow_atlas: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, fonts_path, out_dir;
    int scale = 2, page_side = 2048;
    double font_scale = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--sprites")
            sprites_path = value;
        else if (key == "--fonts")
            fonts_path = value;
        else if (key == "--out")
            out_dir = value;
        else if (key == "--scale")
            scale = std::max(1, std::atoi(value.c_str()));
        else if (key == "--font-scale")
            font_scale = std::max(1.0, std::atof(value.c_str()));
        else if (key == "--page")
            page_side = next_pot(std::max(256, std::atoi(value.c_str())));
        else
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
    out.set_scale(static_cast<float>(scale));
    std::vector<item> items;

    // Fonts first: the placeholders' lettering uses the first font too.
    ttf lettering;
    std::vector<baked_font> baked;
    for (const auto& def : fonts.fonts()) {
        baked_font b;
        if (!bake_font(def, font_scale, b, error)) {
            std::fprintf(stderr, "snow_atlas: warning: %s; %s draws no text\n", error.c_str(),
                         def.name.c_str());
            b.face.name = def.name;  // keeps the ids of the fonts after it
            b.face.size = static_cast<float>(def.size);
            b.face.line_height = static_cast<float>(def.size);
        } else if (!lettering.is_open()) {
            lettering.open(def.source, error);
        }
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
    // Pointers into sprite_list are taken only now that it no longer grows.
    for (size_t i = 0; i < sprites.size(); ++i) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(i));
        for (int f = 0; f < d.frames; ++f)
            items.push_back({placeholder_frame(d, f, scale, lettering),
                             &sprite_list[i].frames[static_cast<size_t>(f)],
                             {}});
    }
    std::vector<rt::gfx::atlas_rect> shape_rects(
        static_cast<size_t>(rt::gfx::particle_shape::count));
    for (int s = 0; s < static_cast<int>(rt::gfx::particle_shape::count); ++s)
        items.push_back({shape_image(static_cast<rt::gfx::particle_shape>(s), scale),
                         &shape_rects[static_cast<size_t>(s)],
                         {}});
    for (auto& b : baked)
        for (size_t g = 0; g < b.face.glyphs.size(); ++g)
            if (b.images[g].w > 0)
                items.push_back({std::move(b.images[g]), &b.face.glyphs[g].rect, {}});

    // Pack page by page; what does not fit goes on the next page.
    std::vector<size_t> left(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        left[i] = i;
        if (items[i].img.w + 2 * padding > page_side || items[i].img.h + 2 * padding > page_side)
            return fail("an image larger than a page (" + std::to_string(items[i].img.w) + "x" +
                        std::to_string(items[i].img.h) + ")");
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(page_side));
    int page = 0;
    while (true) {
        stbrp_context ctx;
        stbrp_init_target(&ctx, page_side, page_side, nodes.data(), page_side);
        stbrp_rect white{};
        white.w = white.h = white_side + 2 * padding;
        stbrp_pack_rects(&ctx, &white, 1);
        std::vector<stbrp_rect> rects(left.size());
        for (size_t k = 0; k < left.size(); ++k) {
            rects[k].id = static_cast<int>(left[k]);
            rects[k].w = items[left[k]].img.w + 2 * padding;
            rects[k].h = items[left[k]].img.h + 2 * padding;
        }
        if (!rects.empty()) stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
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
        image pixels(page_side, side_h);
        for (int y = 0; y < white_side; ++y)
            for (int x = 0; x < white_side; ++x)
                pixels.at(white.x + padding + x, white.y + padding + y) = {255, 255, 255, 255};
        for (const auto& r : rects)
            if (r.was_packed) {
                const item& it = items[static_cast<size_t>(r.id)];
                pixels.blit(it.img, it.place.x, it.place.y);
            }
        rt::gfx::atlas_page p;
        p.file = "page" + std::to_string(page) + ".png";
        p.width = page_side;
        p.height = side_h;
        p.white_x = white.x + padding + white_side / 2;
        p.white_y = white.y + padding + white_side / 2;
        std::filesystem::create_directories(out_dir);
        const std::string path = out_dir + "/" + p.file;
        if (!stbi_write_png(path.c_str(), p.width, p.height, 4, pixels.px.data(), p.width * 4))
            return fail("cannot write " + path);
        out.add_page(std::move(p));
        ++page;
        left = std::move(next);
        if (left.empty()) break;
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
    std::printf("snow_atlas: %zu sprites, %d fonts, %zu images on %d page(s) -> %s\n",
                sprites.size(), out.font_count(), items.size(), page, out_dir.c_str());
    return 0;
}
