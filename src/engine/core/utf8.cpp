/*
 * Converts between UTF-8 bytes and code points one sequence at a time. DecodeUtf8At is the one
 * place that judges bytes; validation, counting, decoding and dropping loop over it, so they
 * accept exactly the same texts. AppendUtf8 is its mirror and refuses the same code points. A
 * failure anywhere ends a whole-text conversion with no partial result.
 */
#include "engine/core/utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

bool DecodeUtf8At(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs this many bytes; a value below it is an overlong form.
    char32_t minimum = 0;
    if (lead < 0x80u) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A stray continuation byte, or a lead of 0xF8 and above.
        return false;
    }
    // pos is below the size here, so the subtraction cannot wrap; a sequence cut off by the end
    // fails.
    if (text.size() - pos < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) return false;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        value = (value << 6) | (byte & 0x3Fu);
    }
    // C0 80 would decode to 0, below its minimum of 0x80, and is refused here. Multi-byte
    // sequences write the outputs only after this check.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    codePoint = value;
    pos += length;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8At(text, pos, codePoint)) return false;
    }
    return true;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8At(text, pos, codePoint)) return std::nullopt;
        result.push_back(codePoint);
    }
    return result;
}

bool AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        // U+20AC takes three bytes: E0 | 2, 80 | 2 and 80 | 0x2C, giving E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return true;
}

std::optional<std::string> EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        if (!AppendUtf8(out, codePoint)) return std::nullopt;
    }
    return out;
}

std::optional<std::size_t> CountUtf8Characters(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8At(text, pos, codePoint)) return std::nullopt;
        ++count;
    }
    return count;
}

std::optional<std::string_view> DropUtf8Characters(std::string_view text, std::size_t count) {
    // Checked in full first, so a malformed byte beyond the dropped part is refused too.
    if (!IsValidUtf8(text)) return std::nullopt;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The text is known to be valid, so this can only mean it ran out of characters.
        if (!DecodeUtf8At(text, pos, codePoint)) return std::nullopt;
    }
    return text.substr(pos);
}

}  // namespace engine
