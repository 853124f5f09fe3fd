/*
 * Turns typed values into preference text and back, with a cache per type in front of the store.
 * Setters update the cache and then save the encoded text; getters look in the cache, and on a
 * miss read, decode and parse the text and cache the result, even a fallback. Int arrays bypass
 * both the encoding and the caches. The caches do not see each other or direct changes to the
 * store, so keep each key to one type and write it through this class.
 */
#include "data/prefs_data_loader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/base64.h"
#include "engine/io/preference_store.h"

namespace {

// emplace leaves an existing entry alone, so a hit has to be assigned over: a key read while
// absent is cached as 0 and must still take a later SetInt of 7.
template <typename Map, typename Value>
void CacheValue(Map& cache, std::string_view key, Value value) {
    auto it = cache.find(std::string(key));
    if (it == cache.end()) {
        cache.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

std::string Quote(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

ZK_PrefsDataLoader::ZK_PrefsDataLoader() : store_(engine::PreferenceStore::Instance()) {}

// A reference is held, so the store must outlive the loader.
ZK_PrefsDataLoader::ZK_PrefsDataLoader(engine::PreferenceStore& store) : store_(store) {}

std::string ZK_PrefsDataLoader::EncodePrefText(std::string_view key, std::string_view value) {
    std::string plain;
    plain.reserve(key.size() + value.size());
    plain.append(key);
    plain.append(value);
    return engine::Base64Encode(plain);
}

bool ZK_PrefsDataLoader::DecodePrefText(std::string_view key, std::string_view stored,
                                        std::string& value, std::string& error) {
    std::optional<std::string> bytes = engine::Base64Decode(stored);
    if (!bytes) {
        error = "not valid Base64";
        return false;
    }
    // The prefix is measured in characters, so a key with multi-byte letters is still cut at a
    // character boundary. The UTF-8 check on the decoded bytes comes before the cut that relies on
    // it.
    std::optional<std::size_t> keyLength = engine::CountUtf8Characters(key);
    if (!keyLength) {
        error = "the key is not valid UTF-8";
        return false;
    }
    if (!engine::IsValidUtf8(*bytes)) {
        error = "the decoded bytes are not valid UTF-8";
        return false;
    }
    // The prefix is dropped by length and not compared: the key is only there
    // to vary the text.
    std::optional<std::string_view> rest = engine::DropUtf8Characters(*bytes, *keyLength);
    if (!rest) {
        error = "decodes to fewer characters than the key";
        return false;
    }
    // rest is a view into bytes, so the text is copied out before that buffer goes.
    value.assign(*rest);
    return true;
}

std::string ZK_PrefsDataLoader::IntText(std::int32_t value) { return std::to_string(value); }

std::string ZK_PrefsDataLoader::FloatText(float value) {
    // std::to_chars may write a NaN with a sign or payload, so one spelling is fixed here.
    if (std::isnan(value)) return "nan";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be consumed: "7x", "+7" and "2147483648" all fail. For "7x" std::from_chars
// has already written 7 to value, so a caller must not use it after false.
bool ZK_PrefsDataLoader::ParseInt(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Same rule as ParseInt; std::from_chars also takes "nan" and "inf", so what FloatText writes for
// them reads back.
bool ZK_PrefsDataLoader::ParseFloat(std::string_view text, float& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

void ZK_PrefsDataLoader::SavePrefString(std::string_view key, std::string_view value) {
    store_.SetString(key, EncodePrefText(key, value));
}

bool ZK_PrefsDataLoader::ReadPrefString(std::string_view key, std::string& value,
                                        std::string& error) {
    value.clear();
    if (!store_.HasKey(key)) return true;
    std::string stored = store_.GetString(key);
    // Empty text carries no key prefix and would fail the decoding, so it is accepted as an empty
    // value beforehand.
    if (stored.empty()) return true;
    return DecodePrefText(key, stored, value, error);
}

// Goes past the caches, so a damaged entry is decoded and logged on each call.
std::string ZK_PrefsDataLoader::GetPrefString(std::string_view key) {
    std::string value;
    std::string error;
    if (!ReadPrefString(key, value, error)) {
        engine::Log::Error("DATA: preference " + Quote(key) + ": " + error);
        return {};
    }
    return value;
}

std::int32_t ZK_PrefsDataLoader::GetInt(std::string_view key) {
    if (auto it = IntValues.find(std::string(key)); it != IntValues.end()) return it->second;
    std::int32_t value = 0;
    std::string text;
    std::string error;
    if (!ReadPrefString(key, text, error)) {
        engine::Log::Error("DATA: preference " + Quote(key) + ": " + error);
    } else if (!text.empty() && !ParseInt(text, value)) {
        engine::Log::Error("DATA: preference " + Quote(key) + ": \"" + text +
                           "\" is not a 32-bit integer");
        value = 0;
    }
    // The default is cached as well, so a damaged entry is logged once and an absent key reads 0
    // until SetInt.
    IntValues.emplace(std::string(key), value);
    return value;
}

float ZK_PrefsDataLoader::GetFloat(std::string_view key) {
    if (auto it = FloatValues.find(std::string(key)); it != FloatValues.end()) return it->second;
    float value = 0.0f;
    std::string text;
    std::string error;
    if (!ReadPrefString(key, text, error)) {
        engine::Log::Error("DATA: preference " + Quote(key) + ": " + error);
    } else if (!text.empty() && !ParseFloat(text, value)) {
        engine::Log::Error("DATA: preference " + Quote(key) + ": \"" + text + "\" is not a number");
        value = 0.0f;
    }
    FloatValues.emplace(std::string(key), value);
    return value;
}

std::string ZK_PrefsDataLoader::GetString(std::string_view key) {
    if (auto it = StringValues.find(std::string(key)); it != StringValues.end()) return it->second;
    std::string value;
    std::string error;
    if (!ReadPrefString(key, value, error)) {
        engine::Log::Warning("DATA: preference " + Quote(key) + " could not be read");
        engine::Log::Error("DATA: preference " + Quote(key) + ": " + error);
        value.clear();
    }
    StringValues.emplace(std::string(key), value);
    return value;
}

void ZK_PrefsDataLoader::SetInt(std::string_view key, std::int32_t value) {
    CacheValue(IntValues, key, value);
    SavePrefString(key, IntText(value));
}

void ZK_PrefsDataLoader::SetFloat(std::string_view key, float value) {
    CacheValue(FloatValues, key, value);
    SavePrefString(key, FloatText(value));
}

void ZK_PrefsDataLoader::SetString(std::string_view key, std::string_view value) {
    CacheValue(StringValues, key, std::string(value));
    SavePrefString(key, value);
}

// Asks the store, not the caches: a default cached by a get does not make the key exist.
bool ZK_PrefsDataLoader::HasKey(std::string_view key) { return store_.HasKey(key); }

bool ZK_PrefsDataLoader::ParseIntArray(std::string_view text, std::vector<std::int32_t>& values,
                                       std::string& badPiece) {
    values.clear();
    std::size_t start = 0;
    // For "3|10|42" the bars are at 1 and 4, giving the pieces 3 and 10 and then the rest, 42.
    // Empty text, "3|" and "3||4" each contain an empty piece and are refused as a whole.
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string_view piece =
            text.substr(start, bar == std::string_view::npos ? bar : bar - start);
        std::int32_t v = 0;
        if (!ParseInt(piece, v)) {
            badPiece.assign(piece);
            values.clear();
            return false;
        }
        values.push_back(v);
        if (bar == std::string_view::npos) return true;
        start = bar + 1;
    }
}

std::vector<std::int32_t> ZK_PrefsDataLoader::GetIntArray(std::string_view key) {
    std::vector<std::int32_t> values;
    if (!store_.HasKey(key)) return values;
    std::string badPiece;
    if (!ParseIntArray(store_.GetString(key), values, badPiece)) {
        // A caller has no use for half an array, and an error thrown here
        // would end the game over a damaged preference.
        engine::Log::Error("DATA: preference " + Quote(key) + ": \"" + badPiece +
                           "\" in an int array is not a 32-bit integer");
    }
    return values;
}

void ZK_PrefsDataLoader::SetIntArray(std::string_view key, const std::vector<std::int32_t>& data) {
    // Nothing is written for an empty array, whose text ParseIntArray would refuse; an array
    // stored earlier stays.
    if (data.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += '|';
        text += IntText(data[i]);
    }
    store_.SetString(key, text);
}
