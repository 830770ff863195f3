/*
 * Encodes pictures as PNG bytes in memory with libpng's simplified interface. Both encodePng
 * overloads describe the image through imageOfSize and let writeImage run the encoder. One passes
 * palette indexes with a colour map; the other first unpacks each colour into three bytes. Rows
 * are taken as tightly packed, top row first.
 */
#include "cli/png_file.h"

#include <png.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/text_raster.h"

namespace cli {

namespace {

std::array<png_byte, 16 * 3> egaColourMap() {
    std::array<png_byte, 16 * 3> map{};
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and the casts drop the higher
    // bits: 0x0000AA becomes 0, 0, 170. The map has room for 16 colours, so the palette must not
    // hold more.
    for (size_t i = 0; i < platform::EGA_PALETTE.size(); ++i) {
        const uint32_t rgb = platform::EGA_PALETTE[i];
        map[i * 3] = static_cast<png_byte>(rgb >> 16);
        map[i * 3 + 1] = static_cast<png_byte>(rgb >> 8);
        map[i * 3 + 2] = static_cast<png_byte>(rgb);
    }
    return map;
}

// libpng's image written to memory: measured by a first call, then written.
platform::Result<std::string> writeImage(png_image& image, const void* pixels,
                                         const void* colourMap) {
    png_alloc_size_t size = 0;
    std::string bytes;
    // With a null buffer libpng stores just the size it needs in `size`.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colourMap)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colourMap)) {
            // The second call sets `size` to the bytes it wrote, and the string is cut to match.
            bytes.resize(size);
            return bytes;
        }
    }
    // The message lies inside `image`, so it is copied before the image is released.
    platform::Failure failure{std::string("the picture cannot be encoded: ") + image.message};
    png_image_free(&image);
    return failure;
}

png_image imageOfSize(int width, int height, png_uint_32 format) {
    png_image image;
    // libpng expects the fields not set below, its internal pointer among them, to start at zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    return image;
}

}  // namespace

platform::Result<std::string> encodePng(const Picture& picture) {
    png_image image = imageOfSize(picture.width, picture.height, PNG_FORMAT_RGB_COLORMAP);
    // The pixels are indexes into these entries, so each must be below 16.
    image.colormap_entries = 16;
    const std::array<png_byte, 16 * 3> colourMap = egaColourMap();
    return writeImage(image, picture.pixels.data(), colourMap.data());
}

platform::Result<std::string> encodePng(const RgbPicture& picture) {
    png_image image = imageOfSize(picture.width, picture.height, PNG_FORMAT_RGB);
    std::vector<png_byte> bytes;
    bytes.reserve(picture.pixels.size() * 3);
    for (const uint32_t rgb : picture.pixels) {
        bytes.push_back(static_cast<png_byte>(rgb >> 16));
        bytes.push_back(static_cast<png_byte>(rgb >> 8));
        bytes.push_back(static_cast<png_byte>(rgb));
    }
    return writeImage(image, bytes.data(), nullptr);
}

}  // namespace cli
