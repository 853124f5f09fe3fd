#pragma once
// A survey of the texture formats the device can use, run once before the
// component's first frame: each supported format of interest is noted in
// the preference store, once per device, through the analytics queue.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/preference_keys.h"
#include "engine/core/component.h"

namespace tolvek {

class DeviceAnalytics : public engine::Component {
  public:
    // Engine format numbers of the formats the survey asks about.
    enum class SelectedTextureFormat : std::int32_t {
        RGB24 = 3,
        RGBA32 = 4,
        DXT1 = 10,
        DXT5 = 12,
        PVRTC_RGB2 = 30,
        PVRTC_RGBA2 = 31,
        PVRTC_RGB4 = 32,
        PVRTC_RGBA4 = 33,
        ETC_RGB4 = 34,
        ETC2_RGB = 45,
        ETC2_RGBA8 = 47,
        ASTC_RGB_4x4 = 48,
    };
    static constexpr std::string_view kKeyPrefix = prefs::kSupportedTexture.name;
    // The engine's texture formats, by number, up to the last one surveyed.
    static constexpr std::int32_t kLastEngineFormat = 48;

    // Which formats the device supports. Our renderer uploads plain 8-bit
    // RGB and RGBA only; a test may put its own answer in.
    static std::function<bool(std::int32_t format)> supportsFormat;
    static bool RendererSupports(std::int32_t format);

    static std::string_view FormatName(std::int32_t format);  // empty when not surveyed
    static void Analyze(std::string_view name);

    void Start() override;
    const char* TypeName() const override { return "DeviceAnalytics"; }
};

}  // namespace tolvek
