#include "engine/io/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/io/utf8.h"

namespace engine {
namespace {

// std::to_chars gives the shortest round-trip digits; they are laid out again
// without an exponent, because the file form has none.
template <typename T>
std::optional<std::string> FormatPlainDecimal(T v) {
    if (!std::isfinite(v)) return std::nullopt;
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    if (result.ec != std::errc()) return std::nullopt;
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::size_t pos = 0;
    const bool negative = text[0] == '-';
    if (negative) ++pos;
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i) {
        if (text[i] != '.') digits.push_back(text[i]);
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(ePos + 1);
    if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // Digits before the decimal point.
    const long integerDigits = 1L + exponent;
    const long count = static_cast<long>(digits.size());
    std::string out;
    if (negative) out.push_back('-');
    if (integerDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits;
    } else if (integerDigits >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(integerDigits - count), '0');
        out += ".0";
    } else {
        out.append(digits, 0, static_cast<std::size_t>(integerDigits));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(integerDigits));
    }
    return out;
}

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    out += "\\u";
    out.push_back(kHex[(unit >> 12) & 0xF]);
    out.push_back(kHex[(unit >> 8) & 0xF]);
    out.push_back(kHex[(unit >> 4) & 0xF]);
    out.push_back(kHex[unit & 0xF]);
}

}  // namespace

std::optional<std::string> FormatJsonFloat(float v) { return FormatPlainDecimal(v); }
std::optional<std::string> FormatJsonDouble(double v) { return FormatPlainDecimal(v); }

void JsonWriter::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

void JsonWriter::Indent(std::size_t depth) { out_.append(depth * 4, ' '); }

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
        level.keyPending = false;
        return true;
    }
    out_ += level.hasChildren ? ",\n" : "\n";
    level.hasChildren = true;
    Indent(levels_.size());
    return true;
}

void JsonWriter::BeginContainer(bool isObject, char open) {
    if (!BeginValue(isObject ? "object" : "array")) return;
    out_.push_back(open);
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
    const bool hasChildren = levels_.back().hasChildren;
    levels_.pop_back();
    if (hasChildren) {
        out_.push_back('\n');
        Indent(levels_.size());
    }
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
    out_ += level.hasChildren ? ",\n" : "\n";
    level.hasChildren = true;
    Indent(levels_.size());
    if (!AppendQuoted(name)) {
        Fail("JSON: a key is not valid UTF-8");
        return;
    }
    out_ += ": ";
    level.keyPending = true;
}

void JsonWriter::Int(std::int64_t v) {
    if (!BeginValue("integer")) return;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool v) {
    if (!BeginValue("boolean")) return;
    out_ += v ? "true" : "false";
}

void JsonWriter::Float(float v) {
    const std::optional<std::string> text = FormatJsonFloat(v);
    if (!text) {
        Fail(std::string("JSON: cannot write float ") + (std::isnan(v) ? "NaN" : "infinity"));
        return;
    }
    if (BeginValue("float")) out_ += *text;
}

void JsonWriter::Double(double v) {
    const std::optional<std::string> text = FormatJsonDouble(v);
    if (!text) {
        Fail(std::string("JSON: cannot write double ") + (std::isnan(v) ? "NaN" : "infinity"));
        return;
    }
    if (BeginValue("double")) out_ += *text;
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
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            out_.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }
        char32_t c = 0;
        if (!DecodeUtf8At(utf8, pos, c)) return false;
        switch (c) {
            case U'"':
                out_ += "\\\"";
                break;
            case U'\\':
                out_ += "\\\\";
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
    out_.push_back('\n');
    return std::move(out_);
}

}  // namespace engine
