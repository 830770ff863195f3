/*
 * Encodes a picture as a PNG in memory with libpng's simplified interface. The pixels serve
 * directly as indexes into a sixteen-entry colour map built from the EGA palette, so they must lie
 * in 0..15. libpng is called twice with the same image and map, first for the size and then for
 * the bytes.
 */
#include "cli/png_file.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/text_raster.h"

namespace cli {

namespace {

std::array<png_byte, 16 * 3> egaColourMap() {
    std::array<png_byte, 16 * 3> map{};
    for (size_t i = 0; i < platform::EGA_PALETTE.size(); ++i) {
        const uint32_t rgb = platform::EGA_PALETTE[i];
        // Each cast keeps the low eight bits: 0xAA5500 becomes 0xAA, 0x55, 0x00.
        map[i * 3] = static_cast<png_byte>(rgb >> 16);
        map[i * 3 + 1] = static_cast<png_byte>(rgb >> 8);
        map[i * 3 + 2] = static_cast<png_byte>(rgb);
    }
    return map;
}

}  // namespace

std::optional<std::string> encodePng(const Picture& picture, std::string& error) {
    png_image image;
    // Fields not set below, such as the flags and libpng's own pointer, must start at zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    const std::array<png_byte, 16 * 3> colourMap = egaColourMap();

    // The first call only measures.
    png_alloc_size_t size = 0;
    // The null buffer asks for the size alone. A row stride of 0 means rows follow each other
    // without padding, as Picture stores them.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0,
                                   colourMap.data())) {
        error = std::string("the picture cannot be encoded: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0,
                                   colourMap.data())) {
        error = std::string("the picture cannot be encoded: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // The second call sets size to the number of bytes written, and the string is cut to match.
    bytes.resize(size);
    return bytes;
}

}  // namespace cli
