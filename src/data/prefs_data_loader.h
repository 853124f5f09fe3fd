#pragma once
// IPlayerDataLoader on the engine's preference store.
//
// Int, float and string values are stored in an encoded form: the Base64 text
// of the UTF-8 bytes of the key immediately followed by the value's text
// ("ADS_CD" holding 7 is stored as Base64("ADS_CD7")). Numbers are written in
// one fixed culture, whatever the device's language: decimal digits with an
// optional leading '-', and for floats '.' as the decimal point and the
// shortest text that reads back to the same float ("23.9", "1e+20", "nan").
// Int arrays are stored as plain text, the elements joined by '|' ("3|10|42"),
// neither encoded nor cached.
//
// A value once read or written is served from a cache for the rest of the
// run. Stored text that cannot be decoded or converted reads as the type's
// default (0, 0.0, empty), is logged, and that default is cached too.

#include <string>
#include <unordered_map>

#include "data/player_data_loader.h"

namespace engine {
class PreferenceStore;
}

class ZK_PrefsDataLoader : public IPlayerDataLoader {
  public:
    // The game's store; tests and tools may give their own.
    ZK_PrefsDataLoader();
    explicit ZK_PrefsDataLoader(engine::PreferenceStore& store);

    std::string GetString(std::string_view key) override;
    std::int32_t GetInt(std::string_view key) override;
    float GetFloat(std::string_view key) override;
    std::vector<std::int32_t> GetIntArray(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetIntArray(std::string_view key, const std::vector<std::int32_t>& data) override;
    bool HasKey(std::string_view key) override;

    // Stores the encoded form of `value` under `key`.
    void SavePrefString(std::string_view key, std::string_view value);
    // The decoded value under `key` without its key prefix; empty when the key
    // is absent, its text is empty, or it cannot be decoded (logged).
    std::string GetPrefString(std::string_view key);

    // The encoded form and its reverse, without any store (also used by the
    // fuzz target). DecodePrefText gives false and a reason on bad input.
    static std::string EncodePrefText(std::string_view key, std::string_view value);
    static bool DecodePrefText(std::string_view key, std::string_view stored, std::string& value,
                               std::string& error);

    // The fixed-culture number texts of the encoded form.
    static std::string IntText(std::int32_t value);
    static std::string FloatText(float value);
    static bool ParseInt(std::string_view text, std::int32_t& value);
    static bool ParseFloat(std::string_view text, float& value);
    // The int-array form; false and the offending piece when one is not a
    // 32-bit integer.
    static bool ParseIntArray(std::string_view text, std::vector<std::int32_t>& values,
                              std::string& badPiece);

  private:
    // The stored value decoded; false and a reason on failure. An absent key
    // or empty text is an empty value, not a failure.
    bool ReadPrefString(std::string_view key, std::string& value, std::string& error);

    engine::PreferenceStore& store_;
    std::unordered_map<std::string, std::int32_t> IntValues;
    std::unordered_map<std::string, float> FloatValues;
    std::unordered_map<std::string, std::string> StringValues;
};
