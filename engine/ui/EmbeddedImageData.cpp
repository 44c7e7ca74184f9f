/*
 * Turns base64 text into the bytes of an image file: decode unpacks the text, then
 * inflateIfCompressed looks at the first two bytes and either copies the data through or inflates
 * it chunk by chunk. No state is kept between calls, and the image format itself is not checked
 * here.
 */
#include "engine/ui/EmbeddedImageData.h"

#include <zlib.h>

#include <array>

#include "engine/core/Base64.h"

namespace engine {
namespace {

bool looksCompressed(const std::vector<std::uint8_t>& data) {
    if (data.size() < 2) {
        return false;
    }
    const bool gzip = data[0] == 0x1F && data[1] == 0x8B;
    // A zlib header: deflate method, and the two bytes a multiple of 31.
    const bool zlib = (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    // The bytes 0x78 0x9C count as zlib: the low four bits of 0x78 are 8, and 0x789C is 30876,
    // which is 31 * 996.
    return gzip || zlib;
}

}  // namespace

bool EmbeddedImageData::inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                            std::vector<std::uint8_t>& out) {
    if (!looksCompressed(data)) {
        out = data;
        return true;
    }
    z_stream stream{};
    // 15 window bits, +32: accept either a gzip or a zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    out.clear();
    std::array<std::uint8_t, 16384> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        // Checked after every chunk, so a small input that expands enormously is stopped at most
        // 16384 bytes past the limit.
        if (out.size() > kMaxInflatedBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // A completely filled chunk may mean more output is waiting inside zlib even with no input
        // left, so only a partly filled one proves truncation.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;  // the input ended before the stream did
        }
    }
    inflateEnd(&stream);
    // Reaching the end of the stream is the one success; otherwise the partial output is dropped.
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

bool EmbeddedImageData::decode(const std::string& base64, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> raw;
    return Base64::decode(base64, raw) && !raw.empty() && inflateIfCompressed(raw, out);
}

}  // namespace engine
