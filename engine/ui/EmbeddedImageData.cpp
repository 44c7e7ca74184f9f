#include "engine/ui/EmbeddedImageData.h"

#include <zlib.h>

#include <array>

namespace engine {
namespace {

constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kSpace = 0xFE;

constexpr std::array<std::uint8_t, 256> base64Table() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = i;
    }
    for (char c : {' ', '\t', '\n', '\r'}) {
        table[static_cast<unsigned char>(c)] = kSpace;
    }
    return table;
}

bool looksCompressed(const std::vector<std::uint8_t>& data) {
    if (data.size() < 2) {
        return false;
    }
    const bool gzip = data[0] == 0x1F && data[1] == 0x8B;
    // A zlib header: deflate method, and the two bytes a multiple of 31.
    const bool zlib = (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

}  // namespace

bool EmbeddedImageData::decodeBase64(const std::string& text, std::vector<std::uint8_t>& out) {
    static constexpr std::array<std::uint8_t, 256> table = base64Table();
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::uint8_t value = table[static_cast<unsigned char>(c)];
        if (value == kSpace) {
            continue;
        }
        // Nothing but padding and spaces may follow padding.
        if (value == kInvalid || padding > 0) {
            return false;
        }
        bits = (bits << 6) | value;
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (padding > 2 || count == 1 || (padding > 0 && count + padding != 4)) {
        return false;
    }
    if (count == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return true;
}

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
        if (out.size() > kMaxInflatedBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;  // the input ended before the stream did
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

bool EmbeddedImageData::decode(const std::string& base64, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> raw;
    return decodeBase64(base64, raw) && !raw.empty() && inflateIfCompressed(raw, out);
}

}  // namespace engine
