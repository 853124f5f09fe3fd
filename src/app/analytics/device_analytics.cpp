/*
 * Surveys which texture formats are supported and reports each one once per preference store.
 * Start walks the format numbers, and Analyze queues the work for each supported one; the stored
 * key is checked and the event sent only when Analytics runs that action. If Analytics is not
 * ready, Enqueue drops the action and no key is written, so a later run can still report the
 * format.
 */
#include "app/analytics/device_analytics.h"

#include <exception>

#include "app/analytics/analytics.h"
#include "app/analytics/analytics_sink.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"

namespace tolvek {

// Replaceable test for a format; Start treats an empty function as supporting nothing.
std::function<bool(std::int32_t)> DeviceAnalytics::supportsFormat =
    &DeviceAnalytics::RendererSupports;

bool DeviceAnalytics::RendererSupports(std::int32_t format) {
    return format == static_cast<std::int32_t>(SelectedTextureFormat::RGB24) ||
           format == static_cast<std::int32_t>(SelectedTextureFormat::RGBA32);
}

// Also decides what the survey covers: a number without a name here gives an empty view, and Start
// passes over it.
std::string_view DeviceAnalytics::FormatName(std::int32_t format) {
    switch (static_cast<SelectedTextureFormat>(format)) {
        case SelectedTextureFormat::RGB24:
            return "RGB24";
        case SelectedTextureFormat::RGBA32:
            return "RGBA32";
        case SelectedTextureFormat::DXT1:
            return "DXT1";
        case SelectedTextureFormat::DXT5:
            return "DXT5";
        case SelectedTextureFormat::PVRTC_RGB2:
            return "PVRTC_RGB2";
        case SelectedTextureFormat::PVRTC_RGBA2:
            return "PVRTC_RGBA2";
        case SelectedTextureFormat::PVRTC_RGB4:
            return "PVRTC_RGB4";
        case SelectedTextureFormat::PVRTC_RGBA4:
            return "PVRTC_RGBA4";
        case SelectedTextureFormat::ETC_RGB4:
            return "ETC_RGB4";
        case SelectedTextureFormat::ETC2_RGB:
            return "ETC2_RGB";
        case SelectedTextureFormat::ETC2_RGBA8:
            return "ETC2_RGBA8";
        case SelectedTextureFormat::ASTC_RGB_4x4:
            return "ASTC_RGB_4x4";
    }
    return {};
}

void DeviceAnalytics::Analyze(std::string_view name) {
    // The action runs on a later frame, so it carries its own copies of the key and name instead
    // of the view passed in.
    Analytics::Enqueue(
        [key = std::string(kKeyPrefix) + std::string(name), name = std::string(name)] {
            engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
            if (prefs.HasKey(key)) return;
            // Marks the format as reported, so later launches stop at the check above.
            prefs.SetInt(key, 1);
            SendAnalyticsEvent("device_texture_format", {{"format", name}});
        });
}

void DeviceAnalytics::Start() {
    try {
        for (std::int32_t format = 0; format <= kLastEngineFormat; ++format) {
            const std::string_view name = FormatName(format);
            if (name.empty()) continue;
            // The inner try keeps the loop going after one failing test; the outer one catches
            // what goes wrong outside it.
            try {
                if (supportsFormat && supportsFormat(format)) Analyze(name);
            } catch (const std::exception&) {
                // One format's test failing says nothing about the others.
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Analytics] texture survey failed: ") + e.what());
    }
}

}  // namespace tolvek
