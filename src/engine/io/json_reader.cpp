#include "engine/io/json_reader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/io/json_writer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

constexpr bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes a string can hold as they stand; everything else (the closing quote,
// a backslash, control characters, the start of a multi-byte character) needs
// a closer look.
struct PlainStringBytes {
    bool plain[256] = {};
    constexpr PlainStringBytes() {
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainStringBytes kPlain;

bool IsPlain(char c) { return kPlain.plain[static_cast<unsigned char>(c)]; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass over the text, building nlohmann's tree as it goes. It accepts
// and reads exactly what nlohmann's own parser does, so files edited by hand
// or written by older builds read the same; on top of that it refuses NUL
// bytes anywhere (nlohmann takes one outside a string for the end of the
// text) and nesting deeper than kMaxJsonNesting.
class Parser {
  public:
    explicit Parser(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    bool ParseDocument(Json& root) {
        // nlohmann skips a UTF-8 byte order mark at the very start; editors
        // on some systems add one.
        if (end_ - p_ >= 3 && p_[0] == '\xEF' && p_[1] == '\xBB' && p_[2] == '\xBF') p_ += 3;
        SkipWhitespace();
        if (!ParseValue(root)) return false;
        SkipWhitespace();
        if (p_ != end_) return Fail(p_, "unexpected " + Found(p_) + " after the document");
        return true;
    }

    // The fault and where it is, for the log line of a damaged file.
    std::string Error() const {
        std::size_t line = 1;
        const char* lineStart = begin_;
        for (const char* c = begin_; c < errorAt_; ++c) {
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        }
        return "JSON: " + errorWhat_ + " at line " + std::to_string(line) + ", column " +
               std::to_string(errorAt_ - lineStart + 1) + " (byte " +
               std::to_string(errorAt_ - begin_) + ")";
    }

  private:
    bool Fail(const char* at, std::string what) {
        errorAt_ = at;
        errorWhat_ = std::move(what);
        return false;
    }

    std::string Found(const char* at) const {
        if (at >= end_) return "end of text";
        const auto c = static_cast<unsigned char>(*at);
        if (c == 0) return "NUL byte";
        if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        char hex[16];
        std::snprintf(hex, sizeof hex, "byte 0x%02x", c);
        return hex;
    }

    void SkipWhitespace() {
        for (;;) {
            // The files are indented with runs of spaces; step over eight at
            // a time.
            constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
            std::uint64_t eight = 0;
            while (end_ - p_ >= 8 && (std::memcpy(&eight, p_, 8), eight == kEightSpaces)) p_ += 8;
            if (p_ == end_ || !IsWhitespace(*p_)) return;
            ++p_;
        }
    }

    bool Expected(std::string_view what) {
        return Fail(p_, "expected " + std::string(what) + " but found " + Found(p_));
    }

    // `p_` stands on the first byte of the value.
    bool ParseValue(Json& out) {
        if (p_ == end_) return Expected("a value");
        switch (*p_) {
            case '{':
                return ParseObject(out);
            case '[':
                return ParseArray(out);
            case '"': {
                std::string_view text;
                if (!ParseString(text)) return false;
                out = Json(text);
                return true;
            }
            case 't':
                return ParseLiteral("true", out, Json(true));
            case 'f':
                return ParseLiteral("false", out, Json(false));
            case 'n':
                return ParseLiteral("null", out, Json(nullptr));
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return ParseNumber(out);
            default:
                return Expected("a value");
        }
    }

    bool ParseLiteral(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word) {
            return Fail(p_, "invalid literal");
        }
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Enter() {
        if (++depth_ <= kMaxJsonNesting) return true;
        return Fail(p_, "nesting deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    }

    bool ParseArray(Json& out) {
        if (!Enter()) return false;
        ++p_;
        SkipWhitespace();
        // Elements wait on the shared stack until the array is complete, so
        // each array is allocated once at its final size.
        const std::size_t first = elements_.size();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                Json element;
                if (!ParseValue(element)) return false;
                elements_.push_back(std::move(element));
                SkipWhitespace();
                if (p_ == end_) return Expected("',' or ']'");
                if (*p_ == ',') {
                    ++p_;
                    SkipWhitespace();
                    continue;
                }
                if (*p_ == ']') {
                    ++p_;
                    break;
                }
                return Expected("',' or ']'");
            }
        }
        Json array(Json::value_t::array);
        const auto from = elements_.begin() + static_cast<std::ptrdiff_t>(first);
        array.get_ptr<Json::array_t*>()->assign(std::make_move_iterator(from),
                                                std::make_move_iterator(elements_.end()));
        elements_.erase(from, elements_.end());
        out = std::move(array);
        --depth_;
        return true;
    }

    bool ParseObject(Json& out) {
        if (!Enter()) return false;
        ++p_;
        SkipWhitespace();
        Json object(Json::value_t::object);
        Json::object_t& members = *object.get_ptr<Json::object_t*>();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                if (p_ == end_ || *p_ != '"') return Expected("'\"' to begin a member name");
                std::string_view name;
                if (!ParseString(name)) return false;
                SkipWhitespace();
                if (p_ == end_ || *p_ != ':') return Expected("':' after a member name");
                ++p_;
                SkipWhitespace();
                // A name given twice keeps its last value, as in nlohmann.
                auto slot = members.lower_bound(name);
                if (slot == members.end() || slot->first != name) {
                    slot = members.emplace_hint(slot, std::piecewise_construct,
                                                std::forward_as_tuple(name), std::tuple<>());
                }
                if (!ParseValue(slot->second)) return false;
                SkipWhitespace();
                if (p_ == end_) return Expected("',' or '}'");
                if (*p_ == ',') {
                    ++p_;
                    SkipWhitespace();
                    continue;
                }
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
                return Expected("',' or '}'");
            }
        }
        out = std::move(object);
        --depth_;
        return true;
    }

    // `p_` stands on the opening quote. The view points into the text when
    // the string has no escapes, else into a buffer that the next string
    // reuses.
    bool ParseString(std::string_view& out) {
        const char* const start = ++p_;
        while (p_ != end_ && IsPlain(*p_)) ++p_;
        if (p_ != end_ && *p_ == '"') {
            out = std::string_view(start, static_cast<std::size_t>(p_ - start));
            ++p_;
            return true;
        }
        unescaped_.assign(start, static_cast<std::size_t>(p_ - start));
        for (;;) {
            if (p_ == end_) return Fail(start - 1, "unterminated string");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                break;
            }
            if (c == '\\') {
                if (!ParseEscape()) return false;
            } else if (c < 0x20) {
                return Fail(p_, c == 0 ? "NUL byte in a string" : "control character in a string");
            } else if (c >= 0x80) {
                const std::size_t at = static_cast<std::size_t>(p_ - begin_);
                std::size_t next = at;
                char32_t codePoint = 0;
                if (!DecodeUtf8At(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)),
                                  next, codePoint)) {
                    return Fail(p_, "invalid UTF-8 in a string");
                }
                unescaped_.append(p_, next - at);
                p_ = begin_ + next;
            } else {
                const char* const run = p_;
                while (p_ != end_ && IsPlain(*p_)) ++p_;
                unescaped_.append(run, static_cast<std::size_t>(p_ - run));
            }
        }
        out = unescaped_;
        return true;
    }

    // `p_` stands on the backslash.
    bool ParseEscape() {
        const char* const escape = p_++;
        if (p_ == end_) return Fail(escape, "unterminated escape");
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                unescaped_.push_back(c);
                return true;
            case 'b':
                unescaped_.push_back('\b');
                return true;
            case 'f':
                unescaped_.push_back('\f');
                return true;
            case 'n':
                unescaped_.push_back('\n');
                return true;
            case 'r':
                unescaped_.push_back('\r');
                return true;
            case 't':
                unescaped_.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                return Fail(escape, "invalid escape");
        }
        int unit = ReadHex4();
        if (unit < 0) return Fail(escape, "invalid \\u escape");
        char32_t codePoint = static_cast<char32_t>(unit);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return Fail(escape, "low surrogate without a high surrogate before it");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                return Fail(escape, "high surrogate without a low surrogate after it");
            }
            p_ += 2;
            const int low = ReadHex4();
            if (low < 0) return Fail(p_ - 2, "invalid \\u escape");
            if (low < 0xDC00 || low > 0xDFFF) {
                return Fail(escape, "high surrogate without a low surrogate after it");
            }
            codePoint =
                0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        }
        AppendUtf8(unescaped_, codePoint);
        return true;
    }

    // The four hex digits at `p_`, which moves past them; -1 when they are not.
    int ReadHex4() {
        if (end_ - p_ < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(p_[i]);
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        p_ += 4;
        return value;
    }

    // Integers become number_integer (negative) or number_unsigned when they
    // fit in 64 bits and a double otherwise; anything with a fraction or an
    // exponent is a double. A double beyond the range is an error, one below
    // it reads as zero, as in nlohmann.
    bool ParseNumber(Json& out) {
        const char* const start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail(start, "invalid number");
        std::uint64_t magnitude = 0;
        bool fits = true;
        const char* const integerStart = p_;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) {
                const auto digit = static_cast<std::uint64_t>(*p_ - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                    fits = false;
                }
                magnitude = magnitude * 10 + digit;
                ++p_;
            }
        }
        const char* const integerEnd = p_;
        bool isFloat = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return Fail(start, "invalid number");
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            isFloat = true;
        }
        const char* const fractionEnd = p_;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return Fail(start, "invalid number");
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            isFloat = true;
        }
        if (!isFloat && fits) {
            if (!negative) {
                out = Json(static_cast<Json::number_unsigned_t>(magnitude));
                return true;
            }
            constexpr auto kMinMagnitude =
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
            if (magnitude <= kMinMagnitude) {
                out = Json(static_cast<Json::number_integer_t>(
                    magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                               : -static_cast<std::int64_t>(magnitude)));
                return true;
            }
        }
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(start, p_, value);
        if (result.ec == std::errc::result_out_of_range) {
            if (TooLarge(integerStart, integerEnd, fractionEnd, p_)) {
                return Fail(start, "number out of range");
            }
            value = negative ? -0.0 : 0.0;
        } else if (result.ec != std::errc() || result.ptr != p_) {
            return Fail(start, "invalid number");
        }
        out = Json(value);
        return true;
    }

    // Whether a number that no double holds lies above the range rather than
    // below it. The two bounds are hundreds of powers of ten apart, so the
    // sign of the decimal exponent of the leading digit decides.
    static bool TooLarge(const char* integerStart, const char* integerEnd, const char* fractionEnd,
                         const char* numberEnd) {
        constexpr std::int64_t kClamp = std::int64_t{1} << 40;
        std::int64_t exponent = 0;
        const char* e = fractionEnd;
        if (e != numberEnd) {
            ++e;  // 'e' or 'E'
            const bool negativeExponent = *e == '-';
            if (*e == '+' || *e == '-') ++e;
            for (; e != numberEnd; ++e) {
                if (exponent < kClamp) exponent = exponent * 10 + (*e - '0');
            }
            if (negativeExponent) exponent = -exponent;
        }
        if (*integerStart != '0') {
            return exponent + std::min<std::int64_t>(integerEnd - integerStart, kClamp) > 0;
        }
        // 0.000ddd: the leading zeros of the fraction lower the exponent.
        std::int64_t zeros = 0;
        for (const char* f = integerEnd + 1; f < fractionEnd && *f == '0'; ++f) {
            if (zeros < kClamp) ++zeros;
        }
        return exponent - zeros > 0;
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    std::size_t depth_ = 0;
    std::vector<Json> elements_;
    std::string unescaped_;
    const char* errorAt_ = nullptr;
    std::string errorWhat_;
};

// Narrows as IEEE rounding does: values a little above FLT_MAX (its own
// shortest text is one) round to it, but from the halfway point to the next
// power of two on the float would be infinite.
std::optional<float> NarrowToFloat(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    if (std::fabs(value) >= kRoundsToInfinity) return std::nullopt;
    if (std::fabs(value) > static_cast<double>(FLT_MAX))
        return std::copysign(FLT_MAX, static_cast<float>(value));
    return static_cast<float>(value);
}

bool WriterTextReadsAs(float candidate, double value) {
    const std::optional<std::string> text = FormatJsonFloat(candidate);
    if (!text) return false;
    double parsed = 0.0;
    const auto result = std::from_chars(text->data(), text->data() + text->size(), parsed);
    return result.ec == std::errc() && parsed == value;
}

}  // namespace

std::optional<float> FloatFromJson(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    const std::optional<float> nearest = NarrowToFloat(number);
    if (!nearest || WriterTextReadsAs(*nearest, number)) return nearest;
    // Distinct floats have shortest texts far apart compared with a double's
    // precision, so at most one neighbour's text reads as this very double.
    for (const float direction : {-INFINITY, INFINITY}) {
        const float neighbour = std::nextafter(*nearest, direction);
        if (std::isfinite(neighbour) && WriterTextReadsAs(neighbour, number)) return neighbour;
    }
    // Text the writer did not produce (edited by hand): the nearest float.
    return nearest;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    try {
        Parser parser(text);
        std::optional<nlohmann::json> root(std::in_place);
        if (parser.ParseDocument(*root)) return root;
        SetError(error, parser.Error());
    } catch (const std::bad_alloc&) {
        SetError(error, "JSON: out of memory while parsing");
    } catch (const std::exception& exception) {
        SetError(error, std::string("JSON: ") + exception.what());
    }
    return std::nullopt;
}

}  // namespace engine
