#include "engine/io/json_reader.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <new>

#include "engine/io/json_writer.h"

namespace engine {
namespace {

// The library's own tree builder, with its error message kept instead of
// thrown.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    explicit TreeBuilder(nlohmann::json& root)
        : nlohmann::detail::json_sax_dom_parser<nlohmann::json>(root, false) {}

    template <typename Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const Exception& exception) {
        message = exception.what();
        return nlohmann::detail::json_sax_dom_parser<nlohmann::json>::parse_error(0, "", exception);
    }

    std::string message;
};

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

// Checks what the parser cannot be trusted with: nesting too deep for code
// that walks the result, and NUL bytes, where the parser's input silently
// ends, so "{}" followed by a NUL and garbage would pass. A raw NUL is never
// valid JSON, not even inside a string.
// Where the text is malformed the depth may differ from what the parser sees,
// but the parser then stops at the fault before reaching deeper.
bool CheckBeforeParsing(std::string_view text, std::string* error) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        SetError(error, "JSON: NUL byte at byte " + std::to_string(nul));
        return false;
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
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > kMaxJsonNesting) {
                    SetError(error, "JSON: nesting deeper than " + std::to_string(kMaxJsonNesting) +
                                        " levels at byte " + std::to_string(i));
                    return false;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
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

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    if (!CheckBeforeParsing(text, error)) return std::nullopt;
    try {
        nlohmann::json root;
        TreeBuilder builder(root);
        const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                                  nlohmann::json::input_format_t::json, true);
        if (!ok || builder.is_errored()) {
            SetError(error,
                     builder.message.empty() ? "JSON: parse error" : "JSON: " + builder.message);
            return std::nullopt;
        }
        return root;
    } catch (const std::bad_alloc&) {
        SetError(error, "JSON: out of memory while parsing");
    } catch (const std::exception& exception) {
        SetError(error, std::string("JSON: ") + exception.what());
    }
    return std::nullopt;
}

}  // namespace engine
