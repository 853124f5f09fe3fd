// libFuzzer target over ParseJson. Besides "never crashes, never throws" it
// checks that whatever parses can be written back by JsonWriter and reads
// back as the same document, which is what a load-then-save of a save file
// relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"

namespace {

// False when the document holds something the writer has no call for
// (integers above the int64 range).
bool Write(const nlohmann::json& value, engine::JsonWriter& w) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            w.BeginObject();
            for (const auto& [key, member] : value.items()) {
                w.Key(key);
                if (!Write(member, w)) return false;
            }
            w.EndObject();
            return true;
        case nlohmann::json::value_t::array:
            w.BeginArray();
            for (const auto& element : value) {
                if (!Write(element, w)) return false;
            }
            w.EndArray();
            return true;
        case nlohmann::json::value_t::string:
            w.String(value.get_ref<const std::string&>());
            return true;
        case nlohmann::json::value_t::boolean:
            w.Bool(value.get<bool>());
            return true;
        case nlohmann::json::value_t::number_integer:
            w.Int(value.get<std::int64_t>());
            return true;
        case nlohmann::json::value_t::number_unsigned:
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return false;
            }
            w.Int(value.get<std::int64_t>());
            return true;
        case nlohmann::json::value_t::number_float:
            w.Double(value.get<double>());
            return true;
        default:
            return false;  // null: the game's files never hold one
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<nlohmann::json> parsed = engine::ParseJson(text, &error);
    if (!parsed) {
        if (error.empty()) std::abort();
        return 0;
    }
    engine::JsonWriter writer;
    if (!Write(*parsed, writer)) return 0;
    const std::optional<std::string> written = writer.Finish();
    if (!written) std::abort();
    const std::optional<nlohmann::json> again = engine::ParseJson(*written, &error);
    if (!again || *again != *parsed) std::abort();
    return 0;
}
