/*
 * Abstract key-value interface that lets ZK_PlayerData run without knowing how values are encoded.
 */
#pragma once
// The typed store the player data keeps its values in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IPlayerDataLoader {
  public:
    // Virtual because ZK_PlayerData destroys its loader through a pointer to this interface.
    virtual ~IPlayerDataLoader() = default;

    virtual std::string GetString(std::string_view key) = 0;
    virtual std::int32_t GetInt(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual std::vector<std::int32_t> GetIntArray(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetIntArray(std::string_view key, const std::vector<std::int32_t>& data) = 0;
    // Asked before a get when absence needs its own default rather than zero.
    virtual bool HasKey(std::string_view key) = 0;
};
