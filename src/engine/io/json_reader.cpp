#include "engine/io/json_reader.h"

#ifdef SHIFTPOINT_HAS_SIMDJSON
#include <simdjson.h>
#endif

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/io/json_salvage.h"
#include "engine/io/json_writer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

#ifdef SHIFTPOINT_HAS_SIMDJSON
// The fast path: simdjson parses the text (with the fastest kernel the
// processor has) and we copy its tree into nlohmann's, which every reader of
// the files uses. simdjson refuses raw NUL bytes (outside a string they are
// no whitespace, inside one an unescaped control character) and nesting past
// its depth limit by itself. Anything it does not take falls to the careful
// path below, so the text a file is read as is always nlohmann's.
class TreeBuilder {
  public:
    TreeBuilder() {
        // The parser grows its buffers for longer texts and keeps this depth.
        if (parser_.allocate(kInitialCapacity, kMaxJsonNesting) != simdjson::SUCCESS) {
            throw std::bad_alloc();
        }
    }

    bool Document(std::string_view text, Json& root, std::vector<std::string>* replaced) {
        replaced_ = replaced;
        if (HasNegativeIntegerZero(text)) return false;
        padded_.resize(text.size() + simdjson::SIMDJSON_PADDING);
        std::memcpy(padded_.data(), text.data(), text.size());
        simdjson::dom::element element;
        if (parser_.parse(padded_.data(), text.size(), false).get(element) != simdjson::SUCCESS) {
            return false;
        }
        Copy(element, root);
        return true;
    }

  private:
    static constexpr std::size_t kInitialCapacity = 64 * 1024;

    // nlohmann reads "-0" as a signed integer, simdjson's tree cannot tell it
    // from "0"; such a rare text takes the careful path.
    static bool HasNegativeIntegerZero(std::string_view text) {
        for (std::size_t at = text.find("-0"); at != std::string_view::npos;
             at = text.find("-0", at + 2)) {
            const char next = at + 2 < text.size() ? text[at + 2] : ' ';
            if (next != '.' && next != 'e' && next != 'E') return true;
        }
        return false;
    }

    // nlohmann's number types: a non-negative integer is unsigned, a negative
    // one signed, anything with a fraction or exponent a double. Integers
    // beyond 64 bits make simdjson fail, and nlohmann reads them as doubles on
    // the careful path.
    void Copy(simdjson::dom::element element, Json& out) {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
            case Type::OBJECT: {
                out = Json::object();
                auto& members = out.get_ref<Json::object_t&>();
                for (const auto [key, value] : simdjson::dom::object(element)) {
                    auto [slot, added] = members.try_emplace(std::string(key));
                    if (added) {
                        Copy(value, slot->second);
                        continue;
                    }
                    // A name given twice keeps its last value, as nlohmann reads it.
                    Json earlier = std::move(slot->second);
                    slot->second = Json();
                    Copy(value, slot->second);
                    if (replaced_ && earlier != slot->second) replaced_->emplace_back(key);
                }
                return;
            }
            case Type::ARRAY: {
                const simdjson::dom::array items(element);
                out = Json::array();
                auto& elements = out.get_ref<Json::array_t&>();
                elements.reserve(items.size());
                for (const simdjson::dom::element item : items) Copy(item, elements.emplace_back());
                return;
            }
            case Type::STRING:
                out = std::string(std::string_view(element));
                return;
            case Type::INT64: {
                const std::int64_t number = std::int64_t(element);
                if (number >= 0) {
                    out = static_cast<std::uint64_t>(number);
                } else {
                    out = number;
                }
                return;
            }
            case Type::UINT64:
                out = std::uint64_t(element);
                return;
            case Type::DOUBLE:
                out = double(element);
                return;
            case Type::BOOL:
                out = bool(element);
                return;
            case Type::NULL_VALUE:
                out = nullptr;
                return;
        }
    }

    simdjson::dom::parser parser_;
    std::vector<char> padded_;
    std::vector<std::string>* replaced_ = nullptr;
};

// One builder per thread: the parser's buffers are kept between files.
TreeBuilder& Builder() {
    thread_local TreeBuilder builder;
    return builder;
}
#endif

// The careful path, for text the fast path did not take: our own rules
// first (nlohmann knows neither), then nlohmann's parser, whose verdict and
// message with its position stand.
std::string Located(std::string_view text, std::size_t at, const std::string& what) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "JSON: " + what + " at line " + std::to_string(line) + ", column " +
           std::to_string(at - lineStart + 1) + " (byte " + std::to_string(at) + ")";
}

// Where the text breaks a rule of ours: a raw NUL byte anywhere, or nesting
// deeper than kMaxJsonNesting. npos when it breaks neither.
std::size_t RuleBreak(std::string_view text, std::string& what) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        what = "unexpected NUL byte";
        return nul;
    }
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) {
                what = "nesting deeper than " + std::to_string(kMaxJsonNesting) + " levels";
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::optional<Json> CarefulParse(std::string_view text, std::string* error) {
    std::string what;
    if (const std::size_t at = RuleBreak(text, what); at != std::string_view::npos) {
        SetError(error, Located(text, at, what));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& failure) {
        // nlohmann counts the bytes it read, the offending one included.
        const std::size_t at = failure.byte > 0 ? failure.byte - 1 : 0;
        std::string message = failure.what();
        if (const std::size_t colon = message.rfind(": "); colon != std::string::npos) {
            message = message.substr(colon + 2);
        }
        SetError(error, Located(text, at, message));
    }
    return std::nullopt;
}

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

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error,
                                        std::vector<std::string>* replaced) {
    try {
        // simdjson does not skip the UTF-8 byte order mark that nlohmann
        // (and editors on some systems) put at the very start.
#ifdef SHIFTPOINT_HAS_SIMDJSON
        std::string_view body = text;
        if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
        std::optional<nlohmann::json> root(std::in_place);
        if (Builder().Document(body, *root, replaced)) return root;
#endif
        if (replaced) replaced->clear();
        std::optional<nlohmann::json> careful = CarefulParse(text, error);
        if (careful && replaced) {
            // nlohmann does not tell of a name given twice; the salvaging
            // reader does, and on a text nlohmann took it repairs nothing else.
            std::vector<std::string> repairs;
            SalvageJson(text, repairs);
            const std::string_view marker = " given twice";
            for (const std::string& repair : repairs) {
                const std::size_t quote = repair.find('"');
                const std::size_t end = repair.find('"', quote + 1);
                if (repair.find(marker) != std::string::npos && end != std::string::npos) {
                    replaced->push_back(repair.substr(quote + 1, end - quote - 1));
                }
            }
        }
        return careful;
    } catch (const std::bad_alloc&) {
        SetError(error, "JSON: out of memory while parsing");
    } catch (const std::exception& exception) {
        SetError(error, std::string("JSON: ") + exception.what());
    }
    return std::nullopt;
}

}  // namespace engine
