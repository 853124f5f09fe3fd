/*
 * Save files and text resources go through the same two steps, fetching the text and then parsing
 * it, and each step has its own error wording. The existence checks fetch the content too, so true
 * means it could be obtained, not that it is valid JSON.
 */
#include "data/file_utils.h"

#include "engine/core/resources.h"
#include "engine/io/json_reader.h"

std::optional<nlohmann::json> FileUtils::LoadJsonFile(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    if (!engine::ReadTextFile(path, text, &why)) {
        if (error) *error = "cannot be read: " + why;
        return std::nullopt;
    }
    std::optional<nlohmann::json> document = engine::ParseJson(text, &why);
    // `error` may be null, and it is left untouched on success.
    if (!document && error) *error = "is not valid JSON: " + why;
    return document;
}

bool FileUtils::FileExists(const std::string& path) {
    // Asked first so that a missing file returns quietly and only a failed read is logged.
    if (!engine::FileExists(path)) return false;
    std::string text;
    std::string why;
    if (engine::ReadTextFile(path, text, &why)) return true;
    engine::Log::Error("DATA: " + path + " cannot be read: " + why);
    return false;
}

std::optional<nlohmann::json> FileUtils::LoadJsonFileFromResources(const std::string& path,
                                                                   std::string* error) {
    auto asset = engine::Resources::Exists(path) ? engine::Resources::Load<engine::TextAsset>(path)
                                                 : nullptr;
    // An unregistered path and a null load end in the same message.
    if (!asset) {
        if (error) *error = "no text resource at " + path;
        return std::nullopt;
    }
    std::string why;
    std::optional<nlohmann::json> document = engine::ParseJson(asset->text, &why);
    if (!document && error) *error = "is not valid JSON: " + why;
    return document;
}

bool FileUtils::FileExistsInResources(const std::string& path) {
    if (engine::Resources::Exists(path) && engine::Resources::Load<engine::TextAsset>(path)) {
        return true;
    }
    // Unlike a missing save file, a missing resource is logged.
    engine::Log::Error("DATA: no text resource at " + path);
    return false;
}
