// libFuzzer target over ParseJson. Besides "never crashes, never throws" it
// checks two things:
//
//  - ParseJson (simdjson, with nlohmann for what simdjson does not take)
//    agrees with nlohmann::json::parse alone: the same
//    texts accepted and refused, and the same values, types and float bits
//    where both accept. The only texts they may disagree on are those ParseJson
//    refuses on purpose: a raw NUL byte (nlohmann stops at one outside a
//    string) and nesting deeper than kMaxJsonNesting (nlohmann has no limit);
//  - whatever parses can be written back by JsonWriter and reads back as the
//    same document, which is what a load-then-save of a save file relies on;
//  - the salvaging reader takes any text without failing, and on a text the
//    strict reader takes it reads the very same document, with nothing
//    repaired but a member given twice.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_reader.h"
#include "engine/io/json_salvage.h"
#include "engine/io/json_writer.h"

namespace {

using Json = nlohmann::json;

void Require(bool condition) {
    if (!condition) std::abort();
}

// False when the document holds something the writer has no call for
// (integers above the int64 range).
bool Write(const Json& value, engine::JsonWriter& w) {
    switch (value.type()) {
        case Json::value_t::object:
            w.BeginObject();
            for (const auto& [key, member] : value.items()) {
                w.Key(key);
                if (!Write(member, w)) return false;
            }
            w.EndObject();
            return true;
        case Json::value_t::array:
            w.BeginArray();
            for (const auto& element : value) {
                if (!Write(element, w)) return false;
            }
            w.EndArray();
            return true;
        case Json::value_t::string:
            w.String(value.get_ref<const std::string&>());
            return true;
        case Json::value_t::boolean:
            w.Bool(value.get<bool>());
            return true;
        case Json::value_t::number_integer:
            w.Int(value.get<std::int64_t>());
            return true;
        case Json::value_t::number_unsigned:
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return false;
            }
            w.Int(value.get<std::int64_t>());
            return true;
        case Json::value_t::number_float:
            w.Double(value.get<double>());
            return true;
        default:
            return false;  // null: the game's files never hold one
    }
}

// Stops counting one level past the limit, so a document nlohmann built
// from a hundred thousand brackets does not exhaust the stack here.
std::size_t Depth(const Json& value, std::size_t above = 0) {
    if (!value.is_structured()) return above;
    const std::size_t here = above + 1;
    if (here > engine::kMaxJsonNesting) return here;
    std::size_t deepest = here;
    for (const Json& child : value) deepest = std::max(deepest, Depth(child, here));
    return deepest;
}

// Stricter than nlohmann's operator==, which calls 1 and 1.0 equal and
// -0.0 and 0.0 too.
bool Identical(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            auto other = b.begin();
            for (auto it = a.begin(); it != a.end(); ++it, ++other) {
                if (it.key() != other.key() || !Identical(it.value(), other.value())) return false;
            }
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (!Identical(a[i], b[i])) return false;
            }
            return true;
        }
        case Json::value_t::number_float:
            return std::bit_cast<std::uint64_t>(a.get<double>()) ==
                   std::bit_cast<std::uint64_t>(b.get<double>());
        default:
            return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Json> parsed = engine::ParseJson(text, &error);
    Require(parsed || !error.empty());

    std::vector<std::string> repairs;
    const std::optional<Json> salvaged = engine::SalvageJson(text, repairs);
    if (parsed) {
        Require(salvaged && *salvaged == *parsed);
        for (const std::string& repair : repairs) {
            Require(repair.find("given twice") != std::string::npos ||
                    repair.rfind("and ", 0) == 0);
        }
    } else {
        Require(!salvaged || !repairs.empty());
    }

    if (text.find('\0') != std::string_view::npos) {
        Require(!parsed);
    } else {
        const Json reference = Json::parse(text.begin(), text.end(), nullptr, false);
        if (reference.is_discarded()) {
            Require(!parsed);
        } else if (Depth(reference) > engine::kMaxJsonNesting) {
            Require(!parsed);
        } else {
            Require(parsed && Identical(*parsed, reference));
        }
    }
    if (!parsed) return 0;

    engine::JsonWriter writer;
    if (!Write(*parsed, writer)) return 0;
    const std::optional<std::string> written = writer.Finish();
    Require(written.has_value());
    const std::optional<Json> again = engine::ParseJson(*written, &error);
    Require(again && *again == *parsed);
    return 0;
}
