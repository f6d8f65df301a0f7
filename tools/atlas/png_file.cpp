/*
 * Encodes images as 8-bit PNG files, either RGBA or palette with alpha. Each write_png overload
 * hands write_with a lambda that sets the header and writes the rows, while write_with owns the
 * file and the libpng structures and does the opening, finishing and cleaning up. Failures come
 * back as false with the reason in error.
 */
#include "png_file.hpp"

#include <png.h>

#include <cstdio>
#include <vector>

namespace atlas_tool {

namespace {

// rows(png, info) sets the header and writes the rows.
template <typename Rows>
bool write_with(const std::string& path, std::string& error, Rows rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp first returns 0; an error in a later libpng call, those inside rows included, jumps
    // back here with a non-zero value and takes the cleanup branch. The libpng calls that write
    // must therefore stay below this line.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "cannot encode " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    rows(png, info);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    const bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace

bool write_png(const std::string& path, const image& img, std::string& error) {
    return write_with(path, error, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Rows go out as raw bytes, which needs rgba to be exactly r, g, b, a, one byte each.
        for (int y = 0; y < img.h; ++y)
            png_write_row(
                png, reinterpret_cast<png_const_bytep>(&img.px[static_cast<size_t>(y) * img.w]));
    });
}

bool write_png(const std::string& path, const indexed_image& img, std::string& error) {
    return write_with(path, error, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colours;
        std::vector<png_byte> alphas;
        // PNG keeps a palette's colours and alphas in separate chunks, matched by position. Both
        // must be set before png_write_info, which writes them out ahead of the rows.
        for (const rgba& c : img.palette) {
            colours.push_back({c.r, c.g, c.b});
            alphas.push_back(c.a);
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        png_set_filter(png, 0, PNG_FILTER_NONE);  // filters do not help indices
        png_write_info(png, info);
        for (int y = 0; y < img.h; ++y)
            png_write_row(png, &img.indices[static_cast<size_t>(y) * img.w]);
    });
}

}  // namespace atlas_tool
