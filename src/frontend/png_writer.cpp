/*
 * Encodes an RGBA image as a PNG in memory and puts it on disk. EncodePng filters the rows,
 * compresses them with zlib and wraps the results with PutChunk; WritePng calls it, writes the
 * bytes to a temporary file and renames that over the target. An empty vector is how EncodePng
 * reports failure.
 */
#include "frontend/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace frontend {
namespace {

// PNG stores integers high byte first: 0x00000120 is written as 00 00 01 20.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    // An offset rather than a pointer, because the inserts below may reallocate the buffer.
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, int level) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;

    std::vector<std::uint8_t> filtered;
    // Each row is preceded by one filter-type byte: a 2x2 image has a stride of 8 and takes 18
    // bytes.
    filtered.resize((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = filtered.data() + static_cast<std::size_t>(y) * (stride + 1);
        const std::uint8_t* src = rgba + static_cast<std::size_t>(y) * stride;
        if (y == 0) {
            row[0] = 0;  // no row above: store as is
            std::copy(src, src + stride, row + 1);
            continue;
        }
        const std::uint8_t* above = src - stride;
        row[0] = 2;
        for (std::size_t i = 0; i < stride; ++i) {
            // The difference wraps modulo 256, which a decoder undoes the same way: 5 below 250 is
            // stored as 11, and 250 + 11 wraps back to 5. It is taken from the source pixels
            // above, not from the filtered row.
            row[1 + i] = static_cast<std::uint8_t>(src[i] - above[i]);
        }
    }

    // Passed to compress2 as the buffer's capacity, set for the worst case, and overwritten with
    // the real length, to which the vector is then cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, filtered.data(),
                  static_cast<uLong>(filtered.size()), level) != Z_OK) {
        return {};
    }
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> out;
    // The 64 covers the fixed parts: 8 bytes of signature, 25 for IHDR, and 12 each around IDAT
    // and IEND, 57 in all.
    out.reserve(compressed.size() + 64);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);

    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);  // bits per channel
    header.push_back(6);  // colour type: RGBA
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filtering
    header.push_back(0);  // not interlaced
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", compressed.data(), compressed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty())
        return fail("could not encode a " + std::to_string(width) + "x" + std::to_string(height) +
                    " image");

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // A bare file name has no parent, and there is then no folder to create.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    }
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return fail("cannot write " + temporary);
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The call stands before the && so that it runs even after a failed write; likewise fclose
    // below, which must release the file in any case. Buffered data may fail to reach the disk
    // only at these two calls.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        fs::remove(temporary, ec);
        return fail("cannot write " + temporary + " (disk full?)");
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        // Copied first, because the remove below overwrites ec.
        std::string reason = ec.message();
        fs::remove(temporary, ec);
        return fail("cannot replace " + path + ": " + reason);
    }
    return true;
}

}  // namespace frontend
