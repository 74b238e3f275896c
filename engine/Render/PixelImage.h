#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Engine {

// An RGBA frame read back from GL: rows from the bottom up, so At takes screen pixels with y up.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Throws std::out_of_range outside the image.
    glm::u8vec4 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            throw std::out_of_range("pixel outside the image");
        const size_t offset =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    }
};

} // namespace Engine
