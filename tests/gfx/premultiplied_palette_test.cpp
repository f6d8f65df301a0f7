// A palette PNG premultiplied in its palette decodes to the very texels that premultiplying
// the decoded page gives; anything else is left for the texels' own pass.
#include "runtime/gfx/premultiplied_palette.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "runtime/core/text_file.hpp"

namespace {

std::vector<std::uint8_t> decode(const std::string& png, int& w, int& h) {
    int n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                        static_cast<int>(png.size()), &w, &h, &n, 4);
    if (!px) return {};
    std::vector<std::uint8_t> out(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return out;
}

TEST(premultiplied_palette, an_atlas_page_decodes_to_its_premultiplied_texels) {
    std::string png, error;
    ASSERT_TRUE(rt::read_text_file(std::string(SNOW_GFX_ASSETS_DIR) + "/page1.png", png, error))
        << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> want = decode(png, w, h);
    ASSERT_FALSE(want.empty());
    size_t between = 0;  // texels neither clear nor opaque
    for (size_t i = 0; i < want.size(); i += 4) {
        const unsigned a = want[i + 3];
        between += a > 0 && a < 255;
        for (size_t k = 0; k < 3; ++k)
            want[i + k] = static_cast<std::uint8_t>((want[i + k] * a + 127) / 255);
    }
    ASSERT_GT(between, 1000u) << "a page with little to premultiply shows nothing";
    const std::string straight = png;
    ASSERT_TRUE(rt::gfx::premultiply_png_palette(png));
    EXPECT_EQ(png.size(), straight.size());
    EXPECT_NE(png, straight);
    int w2 = 0, h2 = 0;
    EXPECT_EQ(decode(png, w2, h2), want);
}

// Straight RGBA, a cut file and what is no PNG: false, and not a byte changed.
TEST(premultiplied_palette, other_images_and_cut_files_are_left_as_they_are) {
    const std::uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 9, 9, 9, 9};
    std::string truecolour;
    const auto append = [](void* to, void* data, int n) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), n);
    };
    ASSERT_TRUE(stbi_write_png_to_func(append, &truecolour, 2, 2, 4, rgba, 8));
    std::string page, error;
    ASSERT_TRUE(rt::read_text_file(std::string(SNOW_GFX_ASSETS_DIR) + "/page1.png", page, error));
    for (const std::string& bytes :
         {truecolour, page.substr(0, 40), page.substr(0, 7), std::string("not a picture")}) {
        std::string copy = bytes;
        EXPECT_FALSE(rt::gfx::premultiply_png_palette(copy)) << bytes.size() << " bytes";
        EXPECT_EQ(copy, bytes);
    }
}

}  // namespace
