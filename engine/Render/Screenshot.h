#pragma once

#include "engine/Render/PixelImage.h"

#include <string>

namespace Engine {

class GlRenderBackend;

// Writes the image as an RGBA PNG, top row first. Throws std::runtime_error when the file cannot be written
// (always in a browser, which takes its pictures from the canvas).
void WritePng(const PixelImage& image, const std::string& path);
// Renders the current frame offscreen and writes it as a PNG at the Screen's size.
void SaveScreenshot(GlRenderBackend& renderer, const std::string& path);

} // namespace Engine
