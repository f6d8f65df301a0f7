/*
 * Lays finished frames out on cairo surfaces and writes them as PNG files: first one sheet of
 * wrapped rows, then one sheet per rider category. Frames are looked up by sprite name through an
 * index into the flat list of images, which therefore has to follow the order of the sprite table.
 * Each frame becomes a temporary cairo surface that is painted, scaled, into its box. Every sheet
 * ends in finish, which converts the pixels back, writes them and releases both the context and
 * the surface, so neither may be used afterwards. The first failed write stops the run, and sheets
 * written before it stay on disk.
 */
#include "contact_sheet.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "assets/art/figure.hpp"
#include "assets/art/outfit.hpp"
#include "assets/art/paint.hpp"
#include "png_file.hpp"
#include "quantize.hpp"

namespace atlas_tool {
namespace {

// A cairo surface of an image (cairo wants premultiplied BGRA).
cairo_surface_t* surface_of(const image& img) {
    // The caller owns the surface and must destroy it, as put does.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const rgba& p = img.at(x, y);
            // Cairo's ARGB32 pixel is one 32-bit word in the machine's byte order with alpha on
            // top, so it is built as a number and copied whole. Colours are scaled by alpha first:
            // a red of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            const std::uint32_t v =
                (std::uint32_t(p.a) << 24) | (std::uint32_t(p.r * p.a / 255) << 16) |
                (std::uint32_t(p.g * p.a / 255) << 8) | std::uint32_t(p.b * p.a / 255);
            std::memcpy(data + y * stride + x * 4, &v, 4);
        }
    // The pixels were written behind cairo's back, so it has to be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s);
    return s;
}

// img drawn into a box w logical pixels wide, shown at zoom times that size.
void put(cairo_t* cr, const image& img, double x, double y, double zoom, int w) {
    // The factor goes from image pixels to sheet pixels: an image 160 wide in a box 80 wide at
    // zoom 0.8 is scaled by 0.4. Height follows the same factor, so proportions are kept. The max
    // avoids dividing by zero for an empty image.
    zoom *= double(w) / std::max(img.w, 1);
    cairo_surface_t* s = surface_of(img);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// The first path serves to measure the text. The second is moved right by half that width, which
// makes x the left edge for text that text_path centres.
void label(cairo_t* cr, const std::string& text, double x, double y, double size) {
    art::text_path(cr, text, 0, 0, size);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    art::text_path(cr, text, x + (x1 - x0) / 2, y, size);
    art::fill(cr, art::pal::ink);
}

void background(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    art::fill_vertical(cr, art::pal::snow_lit, art::pal::snow_mid, 0, h);
}

// Writes the sheet in 256 colours, as the atlas pages are: the sheets are committed, and
// the flat art loses nothing visible.
bool finish(cairo_surface_t* s, cairo_t* cr, const std::string& path, std::string& error) {
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before it is read below.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            const std::uint32_t a = v >> 24;
            // Undoes the premultiplication: a stored 100 at alpha 128 becomes 100 * 255 / 128 =
            // 199. Alpha 0 would divide by zero and gives 0, and the min keeps the result within a
            // byte.
            const auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, c * 255 / a) : 0);
            };
            img.at(x, y) = {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255),
                            static_cast<std::uint8_t>(a)};
        }
    // data points into the surface, so it can go only after the copy. Released before the write,
    // it is freed whether or not the write succeeds.
    cairo_surface_destroy(s);
    return write_png(path, quantize(img), error);
}

// The suffix goes in front of the last dot: "sheet.png" with "-x" gives "sheet-x.png". Without a
// dot it is appended.
std::string with_suffix(const std::string& path, const std::string& suffix) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path + suffix
                                    : path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace

bool write_contact_sheet(const std::string& path, const rt::sprite_table& sprites,
                         const std::vector<image>& drawn, std::string& error) {
    std::map<std::string, std::pair<size_t, int>> first;  // name -> (first image, frames)
    size_t at = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& d = sprites.get(static_cast<rt::sprite_id>(i));
        // at is a running sum of frame counts: sprites with 3, 1 and 2 frames start at images 0, 3
        // and 4.
        first[d.name] = {at, d.frames};
        at += static_cast<size_t>(d.frames);
    }
    // Gives null for an unknown name or a frame past the sprite's last one. The pointer leads into
    // drawn and is not owned.
    const auto frame_of = [&](const std::string& name, int f) -> const image* {
        const auto it = first.find(name);
        if (it == first.end() || f >= it->second.second) return nullptr;
        return &drawn[it->second.first + static_cast<size_t>(f)];
    };

    // Everything but the rider's layers: rows of labelled frames, wrapped.
    {
        const int width = 2000, pad = 12, label_h = 22;
        struct placed {
            size_t sprite;
            double x, y;
        };
        // Places are worked out before anything is drawn, because the surface needs its height up
        // front and that is known only after wrapping.
        std::vector<placed> places;
        double x = pad, y = pad, row_h = 0;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& d = sprites.get(static_cast<rt::sprite_id>(i));
            if (d.name.rfind("snowboarder_", 0) == 0 || d.name.rfind("sprSnowboarder", 0) == 0)
                continue;
            // Four frames of width 50 take 4 * 50 + 3 * 4 = 212. The minimum of 160 leaves room
            // for the name above narrow sprites.
            const double w = std::max(160.0, double(d.width) * d.frames + 4.0 * (d.frames - 1));
            const double h = d.height + label_h;
            if (x + w > width - pad) {
                x = pad;
                y += row_h + pad;
                row_h = 0;
            }
            places.push_back({i, x, y});
            x += w + pad * 2;
            row_h = std::max(row_h, h);
        }
        // y is still the top of the last row, so that row's height is added here.
        const int height = static_cast<int>(y + row_h + pad);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        background(cr, width, height);
        for (const placed& p : places) {
            const auto& d = sprites.get(static_cast<rt::sprite_id>(p.sprite));
            label(cr, d.name, p.x, p.y + 9, 13);
            for (int f = 0; f < d.frames; ++f)
                put(cr, *frame_of(d.name, f), p.x + f * (d.width + 4.0), p.y + label_h, 1, d.width);
        }
        if (!finish(s, cr, path, error)) return false;
    }

    // The rider: per category, one row per variant, every frame of the three poses.
    using art::category;
    // The order counts twice: it is the order of the sheets and the order in which layers are
    // painted, from the board at the back to the head in front.
    static const category order[] = {category::board, category::boots,  category::pants,
                                     category::body,  category::gloves, category::character,
                                     category::head};
    // Frames per pose: straight, left, right. The 15 appears again in the sheet width and, as
    // "0-14", in the heading; all three must change together.
    static const int frames[] = {15, art::carve_frames, art::carve_frames};
    const double zoom = 0.8, cell_w = 80 * zoom, cell_h = 100 * zoom;
    for (const category shown : order) {
        const std::string word = art::category_word(shown);
        const int variants = art::variant_count(shown);
        const int label_w = 120, pad = 8, gap = 16;
        const int width =
            static_cast<int>(label_w + (15 + 2 * art::carve_frames) * cell_w + 2 * gap + pad);
        // A cell is 100 * 0.8 = 80 high, so 5 variants need 8 + 30 + 5 * 88 = 478 pixels.
        const int height = static_cast<int>(pad + 30 + variants * (cell_h + pad));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        background(cr, width, height);
        label(cr,
              word + ": straight 0-14, left and right 0-" + std::to_string(art::carve_frames - 1),
              pad, 16, 16);
        for (int v = 0; v < variants; ++v) {
            const double y = pad + 30 + v * (cell_h + pad);
            label(cr, word + " " + std::to_string(v), pad, y + cell_h / 2, 14);
            double x = label_w;
            for (int pose = 0; pose < 3; ++pose) {
                // x moves on only after all layers of a frame are painted, so they land on top of
                // each other in one cell.
                for (int f = 0; f < frames[pose]; ++f, x += cell_w)
                    for (const category layer : order) {
                        const int variant = layer == shown ? v : 0;
                        const image* img = frame_of(art::layer_sprite(layer, pose, variant), f);
                        // A layer without a sprite or without this frame is left out, and the rest
                        // of the rider is still drawn.
                        if (img) put(cr, *img, x, y, zoom, 80);
                        // Flames over the pants of the fire variants' row: pants rows show
                        // them every other variant, so both looks are on the sheet.
                        if (layer == category::pants && shown == category::pants && v % 2) {
                            // Indexed by pose like frames. Painted within the layer loop, the
                            // flames lie over the pants but under the layers that follow.
                            static const char* fire[] = {"sprSnowboarderPantsFire",
                                                         "sprSnowboarderPantsFireLeft",
                                                         "sprSnowboarderPantsFireRight"};
                            if (const image* fi = frame_of(fire[pose], f))
                                put(cr, *fi, x, y, zoom, 80);
                        }
                    }
                x += gap;
            }
        }
        if (!finish(s, cr, with_suffix(path, std::string("-rider-") + word), error)) return false;
    }
    return true;
}

}  // namespace atlas_tool
