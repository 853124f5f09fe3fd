/*
 * Turns PNG bytes into RGBA pixels so that tests can compare them with what was encoded. DecodePng
 * checks the signature, walks the chunks while collecting the header and the compressed data,
 * inflates that data with zlib, undoes the row filters and widens the result to four channels.
 * ReadPngFile loads a file and passes its bytes on. A failed decode may already have stored width
 * and height, so the output counts only after a true result.
 */
#include "png_decoder.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace frontend_test {
namespace {

// PNG numbers have their highest byte first: 00 00 01 00 is 256. The caller must make sure that
// four bytes can be read.
std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Returns whichever of left (a), up (b) and up-left (c) is closest to a + b - c. With 10, 20 and
// 12 the estimate is 18, the distances are 8, 2 and 6, and b wins. Ties must prefer a, then b, or
// the decoded bytes would differ from the encoder's.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& file, DecodedPng& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return fail("signature");
    std::size_t at = 8;
    int channels = 0;
    std::vector<std::uint8_t> idat;
    bool ended = false;
    while (at + 12 <= file.size() && !ended) {
        std::uint32_t length = U32(&file[at]);
        // The 12 counts the length, type and CRC fields. This check has to precede the CRC, which
        // reads as far as the file's own length says.
        if (at + 12 + length > file.size()) return fail("truncated chunk");
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        // The CRC covers the type and the data but not the length field, hence the start at type
        // and the 4 extra bytes.
        uLong crc = crc32(crc32(0L, Z_NULL, 0), type, 4 + length);
        if (crc != U32(data + length)) return fail("bad CRC");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) return fail("IHDR size");
            out.width = static_cast<int>(U32(data));
            out.height = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || data[12] != 0) return fail("only 8-bit, non-interlaced");
            // Colour type 6 is RGBA and 2 is RGB. A nonzero channel count later also proves that a
            // header was seen.
            channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
            if (!channels) return fail("colour type");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several chunks; joined in file order they form one
            // zlib stream.
            idat.insert(idat.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || !channels) return fail("missing IHDR or IEND");
    const std::size_t stride = static_cast<std::size_t>(out.width) * channels;
    // Each row carries a filter byte in front of its pixels: 2x3 in RGBA has a stride of 8 and
    // needs 27 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(out.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        rawSize != raw.size()) {
        return fail("inflate");
    }
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* in = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
        // Filters refer to decoded bytes, so rows go from top to bottom and bytes from left to
        // right. Neighbours outside the image count as 0.
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            int b = up ? up[i] : 0;
            int c = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
            int x = in[1 + i];
            switch (in[0]) {
                case 0:
                    break;
                case 1:
                    x += a;
                    break;
                case 2:
                    x += b;
                    break;
                case 3:
                    x += (a + b) / 2;
                    break;
                case 4:
                    x += Paeth(a, b, c);
                    break;
                default:
                    return fail("filter type");
            }
            // The sum wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
            row[i] = static_cast<std::uint8_t>(x);
        }
    }
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (std::size_t p = 0; p < static_cast<std::size_t>(out.width) * out.height; ++p) {
        for (int k = 0; k < 4; ++k) {
            out.rgba[p * 4 + k] = k < channels ? pixels[p * channels + k] : 255;
        }
    }
    return true;
}

bool ReadPngFile(const std::string& path, DecodedPng& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return DecodePng(bytes, out, error);
}

}  // namespace frontend_test
