#include "engine/Render/Screenshot.h"

#include "engine/Render/GlRenderBackend.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

void WritePng(const PixelImage& image, const std::string& path) {
    // GL reads bottom-up; PNG stores top-down.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    for (size_t row = 0; row < static_cast<size_t>(image.height); ++row)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - row) * stride));
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), static_cast<int>(stride)))
        throw std::runtime_error("cannot write the PNG '" + path + "'");
}

void SaveScreenshot(GlRenderBackend& renderer, const std::string& path) {
    WritePng(renderer.RenderToImage(), path);
}

} // namespace Engine
