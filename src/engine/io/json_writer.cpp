/*
 * Builds indented JSON text in one string as the calls arrive. A stack of levels remembers, for
 * each open container, whether it already has a child and whether a key is waiting for its value;
 * BeginValue consults it before a value is written, and Key before a name. The first misuse or
 * unwritable value sets the error text, after which further calls add nothing and Finish gives no
 * document. Numbers are laid out by a template that works in a stack buffer and knows nothing of
 * the writer's state.
 */
#include "engine/io/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// The longest plain text: a sign, "0.", 323 zeros and 17 digits for the
// smallest double; 309 digits and ".0" for the largest.
constexpr std::size_t kPlainDecimalCapacity = 352;

// std::to_chars gives the shortest round-trip digits; they are laid out again
// without an exponent, because the file form has none. Returns the length
// written to `out`, 0 for NaN and infinity.
template <typename T>
std::size_t FormatPlainDecimal(T v, char (&out)[kPlainDecimalCapacity]) {
    // The digit loop below stops at an 'e', which the text of NaN or infinity does not contain.
    if (!std::isfinite(v)) return 0;
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    if (result.ec != std::errc()) return 0;
    const char* const end = result.ptr;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    // d[.ddd]e[+-]xx
    char digits[24];
    // For 23.9f the buffer holds "2.39e+01": the digits become "239", count is 3 and the exponent
    // 1, so two digits stand before the point.
    std::size_t count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    ++p;
    // from_chars reads a minus sign but refuses a plus, so the plus is stepped over here.
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);

    // Digits before the decimal point.
    const long integerDigits = 1L + exponent;
    const long digitCount = static_cast<long>(count);
    char* o = out;
    if (negative) *o++ = '-';
    // 1e-07 has one digit and integerDigits -6: "0.", six zeros, then "1". For 0.5 integerDigits
    // is 0 and no zeros are added.
    if (integerDigits <= 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -integerDigits, '0');
        o = std::copy_n(digits, count, o);
    } else if (integerDigits >= digitCount) {
        // 190 arrives as digits "19" with integerDigits 3, so one zero is added before ".0". Zero
        // itself takes this branch and gives "0.0", or "-0.0" when the sign is set.
        o = std::copy_n(digits, count, o);
        o = std::fill_n(o, integerDigits - digitCount, '0');
        *o++ = '.';
        *o++ = '0';
    } else {
        // Here the point falls inside the digits: "239" with integerDigits 2 is split into "23"
        // and "9".
        o = std::copy_n(digits, integerDigits, o);
        *o++ = '.';
        o = std::copy_n(digits + integerDigits, digitCount - integerDigits, o);
    }
    return static_cast<std::size_t>(o - out);
}

// A finite value gives at least three characters, so length 0 can stand for "not finite" without a
// separate flag.
template <typename T>
std::optional<std::string> FormatPlainDecimal(T v) {
    char text[kPlainDecimalCapacity];
    const std::size_t length = FormatPlainDecimal(v, text);
    if (length == 0) return std::nullopt;
    return std::string(text, length);
}

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    const char escape[6] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// Bytes a string holds as they stand in the file; the rest are escaped or
// need their UTF-8 checked.
struct PlainStringBytes {
    bool plain[256] = {};
    constexpr PlainStringBytes() {
        // The range ends at 0x7F, which is therefore written as it stands. Bytes from 0x80 up stay
        // false, so they reach the decoder.
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainStringBytes kPlain;

// A line end and the indent of every level up to this depth in one piece,
// so a value's line start is one append; deeper levels add their spaces.
constexpr std::size_t kPaddedLevels = 32;
// Holds a comma, a line end and 128 spaces with no terminating zero, so it has to be appended with
// an explicit length.
struct LineStart {
    char text[2 + kPaddedLevels * 4] = {};
    constexpr LineStart() {
        text[0] = ',';
        text[1] = '\n';
        for (std::size_t i = 2; i < sizeof text; ++i) text[i] = ' ';
    }
};
constexpr LineStart kLineStart;

}  // namespace

// The template must run on the float itself: widened to double first, 0.1f would need digits up to
// 0.10000000149011612 to round-trip.
std::optional<std::string> FormatJsonFloat(float v) { return FormatPlainDecimal(v); }
std::optional<std::string> FormatJsonDouble(double v) { return FormatPlainDecimal(v); }

JsonWriter::JsonWriter() { out_.reserve(kInitialCapacity); }

// Failed() tests whether the error text is empty, so a message must never be empty.
void JsonWriter::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

void JsonWriter::StartLine(bool afterSibling, std::size_t depth) {
    // Without a sibling before it, the line starts one character later in the table and so leaves
    // out the comma.
    const char* const start = afterSibling ? kLineStart.text : kLineStart.text + 1;
    const std::size_t lineEnd = afterSibling ? 2 : 1;
    if (depth <= kPaddedLevels) {
        out_.append(start, lineEnd + depth * 4);
        return;
    }
    // At depth 33 the table supplies 128 spaces and the next append the remaining 4.
    out_.append(start, lineEnd + kPaddedLevels * 4);
    out_.append((depth - kPaddedLevels) * 4, ' ');
}

// This changes state as well as checking it, so call it exactly once per value, directly before
// appending the value's text.
bool JsonWriter::BeginValue(std::string_view what) {
    if (Failed()) return false;
    if (levels_.empty()) {
        if (rootWritten_) {
            Fail("JSON: " + std::string(what) + " after the end of the document");
            return false;
        }
        rootWritten_ = true;
        return true;
    }
    Level& level = levels_.back();
    if (level.isObject) {
        if (!level.keyPending) {
            Fail("JSON: " + std::string(what) + " inside an object without a key");
            return false;
        }
        // Key has already started the line and written the colon, so the value follows on the same
        // line.
        level.keyPending = false;
        return true;
    }
    // The number of open levels is the indent depth: elements of a root array stand at depth 1.
    StartLine(level.hasChildren, levels_.size());
    level.hasChildren = true;
    return true;
}

void JsonWriter::BeginContainer(bool isObject, char open) {
    if (!BeginValue(isObject ? "object" : "array")) return;
    out_.push_back(open);
    // Pushed only after BeginValue, which has to see the parent's level and not the new one.
    levels_.push_back(Level{isObject, false, false});
}

void JsonWriter::EndContainer(bool isObject, char close) {
    if (Failed()) return;
    const char* name = isObject ? "object" : "array";
    if (levels_.empty() || levels_.back().isObject != isObject) {
        Fail(std::string("JSON: end of an ") + name + " that is not open");
        return;
    }
    if (levels_.back().keyPending) {
        Fail("JSON: end of an object after a key without a value");
        return;
    }
    // Read before the pop destroys the level. Afterwards the stack size is the container's own
    // depth, which lines the closing bracket up with the line that opened it; an empty container
    // closes right behind its opening bracket.
    const bool hasChildren = levels_.back().hasChildren;
    levels_.pop_back();
    if (hasChildren) StartLine(false, levels_.size());
    out_.push_back(close);
}

void JsonWriter::BeginObject() { BeginContainer(true, '{'); }
void JsonWriter::EndObject() { EndContainer(true, '}'); }
void JsonWriter::BeginArray() { BeginContainer(false, '['); }
void JsonWriter::EndArray() { EndContainer(false, ']'); }

void JsonWriter::Key(std::string_view name) {
    if (Failed()) return;
    if (levels_.empty() || !levels_.back().isObject) {
        Fail("JSON: key \"" + std::string(name) + "\" outside an object");
        return;
    }
    Level& level = levels_.back();
    if (level.keyPending) {
        Fail("JSON: key \"" + std::string(name) + "\" after a key without a value");
        return;
    }
    StartLine(level.hasChildren, levels_.size());
    level.hasChildren = true;
    if (!AppendQuoted(name)) {
        Fail("JSON: a key is not valid UTF-8");
        return;
    }
    out_.append(": ", 2);
    level.keyPending = true;
}

void JsonWriter::Int(std::int64_t v) {
    if (!BeginValue("integer")) return;
    // The longest 64-bit value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void JsonWriter::Bool(bool v) {
    if (!BeginValue("boolean")) return;
    if (v) {
        out_.append("true", 4);
    } else {
        out_.append("false", 5);
    }
}

// Formatting comes before BeginValue, so the text is known to exist before the separator is
// written or a pending key is used up.
void JsonWriter::Float(float v) {
    char text[kPlainDecimalCapacity];
    const std::size_t length = FormatPlainDecimal(v, text);
    if (length == 0) {
        Fail(std::string("JSON: cannot write float ") + (std::isnan(v) ? "NaN" : "infinity"));
        return;
    }
    if (BeginValue("float")) out_.append(text, length);
}

void JsonWriter::Double(double v) {
    char text[kPlainDecimalCapacity];
    const std::size_t length = FormatPlainDecimal(v, text);
    if (length == 0) {
        Fail(std::string("JSON: cannot write double ") + (std::isnan(v) ? "NaN" : "infinity"));
        return;
    }
    if (BeginValue("double")) out_.append(text, length);
}

void JsonWriter::String(std::string_view utf8) {
    if (BeginValue("string") && !AppendQuoted(utf8)) Fail("JSON: a string is not valid UTF-8");
}

bool JsonWriter::AppendQuoted(std::string_view utf8) {
    // Whatever is appended before a fault stays: the writer then has failed
    // and its text is never handed out.
    out_.push_back('"');
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Plain bytes are copied as one run; only the byte that ends a run goes through the
        // decoder, and the loop relies on that to move `pos` past the character.
        std::size_t run = pos;
        while (run < utf8.size() && kPlain.plain[static_cast<unsigned char>(utf8[run])]) ++run;
        out_.append(utf8.data() + pos, run - pos);
        pos = run;
        if (pos == utf8.size()) break;
        char32_t c = 0;
        if (!DecodeUtf8At(utf8, pos, c)) return false;
        switch (c) {
            case U'"':
                out_.append("\\\"", 2);
                break;
            case U'\\':
                out_.append("\\\\", 2);
                break;
            case U'\b':
                out_ += "\\b";
                break;
            case U'\f':
                out_ += "\\f";
                break;
            case U'\n':
                out_ += "\\n";
                break;
            case U'\r':
                out_ += "\\r";
                break;
            case U'\t':
                out_ += "\\t";
                break;
            default:
                if (c >= 0x10000) {
                    const char32_t offset = c - 0x10000;
                    AppendUnicodeEscape(out_, 0xD800 + (offset >> 10));
                    AppendUnicodeEscape(out_, 0xDC00 + (offset & 0x3FF));
                } else {
                    AppendUnicodeEscape(out_, c);
                }
        }
    }
    out_.push_back('"');
    return true;
}

std::optional<std::string> JsonWriter::Finish() {
    // A repeated call is an error in itself, so Error() is set even though the first call
    // succeeded.
    if (finished_) {
        Fail("JSON: document already finished");
        return std::nullopt;
    }
    if (!Failed()) {
        if (!levels_.empty()) {
            Fail("JSON: document ends inside an open " +
                 std::string(levels_.back().isObject ? "object" : "array"));
        } else if (!rootWritten_) {
            Fail("JSON: empty document");
        }
    }
    if (Failed()) return std::nullopt;
    // The text is moved out rather than copied; a second call has none left.
    finished_ = true;
    // Added only after every check has passed, because the text is handed out right after it.
    out_.push_back('\n');
    return std::move(out_);
}

}  // namespace engine
