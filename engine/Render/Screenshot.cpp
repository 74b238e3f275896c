#include "engine/Render/Screenshot.h"

#include "engine/Platform/OnDemandLibrary.h"
#include "engine/Render/GlRenderBackend.h"

// A page's pictures are the browser's own (taken from its canvas): the web build has no PNG library.
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

[[noreturn]] void ThrowCannotWrite(const std::string& path, const std::string& reason) {
    std::string message = "cannot write the PNG '" + path + "'";
    if (!reason.empty()) {
        message += ": ";
        message += reason;
    }
    throw std::runtime_error(message);
}

} // namespace

#ifdef __EMSCRIPTEN__

void WritePng(const PixelImage&, const std::string& path) {
    ThrowCannotWrite(path, "a page writes no PNG files");
}

#else

namespace {

std::string SystemReason() {
    return errno != 0 ? std::error_code(errno, std::generic_category()).message() : std::string();
}

} // namespace

void WritePng(const PixelImage& image, const std::string& path) {
    OnDemandLibrary::Png().Load();
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    // A screenshot is written once and looked at: speed over the last few per cent of size.
    header.flags = PNG_IMAGE_FLAG_FAST;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        ThrowCannotWrite(path, SystemReason());
    // GL reads bottom-up and PNG stores top-down: a negative stride writes the rows from the last one.
    const auto stride = -static_cast<png_int_32>(image.width) * 4;
    const bool written = png_image_write_to_stdio(&header, file, 0, image.rgba.data(), stride, nullptr) != 0;
    const std::string writeError = header.message;
    png_image_free(&header);
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        ThrowCannotWrite(path, writeError);
    if (!closed)
        ThrowCannotWrite(path, SystemReason());
}

#endif

void SaveScreenshot(GlRenderBackend& renderer, const std::string& path) {
    WritePng(renderer.RenderToImage(), path);
}

} // namespace Engine
