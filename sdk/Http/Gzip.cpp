#include "sdk/Http/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace Sdk::Http {
namespace {

// zlib's window bits with 16 added: the gzip wrapper rather than zlib's own.
constexpr int GZIP_WINDOW = 15 + 16;

} // namespace

std::string Gzip(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start the compressor");
    std::string packed(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // The bound holds the whole stream, so one call finishes it.
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: the compressor did not finish");
    return packed;
}

std::optional<std::string> Gunzip(const std::string& data, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string unpacked;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        unpacked.append(chunk, sizeof chunk - stream.avail_out);
        if (unpacked.size() > maxBytes)
            result = Z_MEM_ERROR;
        else if (result == Z_BUF_ERROR && stream.avail_in == 0)
            result = Z_DATA_ERROR; // the stream ended early
    }
    // Bytes after the stream's end are not one whole stream either.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return unpacked;
}

} // namespace Sdk::Http
