#include "engine/Render/Screenshot.h"

#include "engine/Render/GlRenderBackend.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Engine {

void WritePng(const PixelImage& image, const std::string& path) {
    // GL reads bottom-up; PNG stores top-down.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    for (size_t row = 0; row < static_cast<size_t>(image.height); ++row)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - row) * stride));
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), static_cast<int>(stride)))
        return;
    std::string message = "cannot write the PNG '" + path + "'";
    // The writer reports no reason of its own; the system's, when it left one, is the reason.
    if (errno != 0) {
        message += ": ";
        message += std::error_code(errno, std::generic_category()).message();
    }
    throw std::runtime_error(message);
}

void SaveScreenshot(GlRenderBackend& renderer, const std::string& path) {
    WritePng(renderer.RenderToImage(), path);
}

} // namespace Engine
