#include "uikit/x_localize.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "uikit/x_localization.h"

XLocalize* XLocalize::Attach(engine::GameObject& object, std::string key) {
    auto* localize = object.AddComponent<XLocalize>();
    localize->Key = std::move(key);
    localize->LoadKey();
    return localize;
}

bool XLocalize::IsSafeResourcePath(std::string_view path) {
    if (path.find("..") != std::string_view::npos) return false;
    if (path.starts_with('/') || path.starts_with('\\')) return false;
    // A drive letter ("C:") is a root on some systems.
    if (path.size() >= 2 && path[1] == ':') return false;
    return true;
}

namespace {

// The resource path for a picture key, or empty when the table's path is
// refused (logged once per refusal).
std::string PicturePath(XLocalize& localize) {
    engine::GameObject* object = localize.gameObject();
    localize.filePath = XLocalization::Get(object, XLocalize::kFilePathKey);
    std::string path = localize.filePath + XLocalization::Get(localize.Key);
    if (XLocalize::IsSafeResourcePath(path)) return path;
    engine::Log::Warning("[Localization] refused picture path \"" + path + "\" for key \"" +
                         localize.Key + "\"");
    return {};
}

}  // namespace

void XLocalize::LoadKey() {
    // A component added at run time wakes before its key is set; an empty key
    // must not blank the label it sits on.
    if (Key.empty()) return;
    engine::GameObject* object = gameObject();
    if (auto* text = object->GetComponent<engine::Text>()) {
        text->text = XLocalization::Get(object, Key);
        return;
    }
    if (auto* image = object->GetComponent<engine::Image>()) {
        const std::string path = PicturePath(*this);
        image->sprite = !path.empty() && engine::Resources::Exists(path)
                            ? engine::Resources::Load<engine::Sprite>(path)
                            : nullptr;
        return;
    }
    if (auto* raw = object->GetComponent<engine::RawImage>()) {
        const std::string path = PicturePath(*this);
        std::shared_ptr<engine::Texture2D> texture;
        if (!path.empty() && engine::Resources::Exists(path)) {
            texture = engine::Resources::Load<engine::Texture2D>(path);
        }
        if (texture != raw->texture) raw->texture = std::move(texture);
    }
}
