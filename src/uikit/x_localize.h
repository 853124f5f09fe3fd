#pragma once
// Puts the translation of `Key` on the object's UI text, or the picture a
// translated resource name points at on its image or raw image, when the
// object is created and again whenever the language changes.
//
// A translated resource path is refused when it climbs out of the resource
// tree (".." or an absolute path): a language file is data, and data must
// not pick arbitrary resources. A refused or missing picture leaves the
// image without one, as a missing resource always does.

#include <string>
#include <string_view>

#include "engine/core/component.h"

class XLocalize : public engine::Component {
  public:
    // The key of the table that names the resource folder of pictures.
    static constexpr std::string_view kFilePathKey = "FilePath";

    std::string Key;
    std::string filePath;

    // Adds a localised label at run time: the component is created before
    // its key can be set, so this sets it and loads the text at once.
    static XLocalize* Attach(engine::GameObject& object, std::string key);

    // False for a path with ".." in it or one that starts at a root.
    static bool IsSafeResourcePath(std::string_view path);

    void LoadKey();

    void Awake() override { LoadKey(); }
    const char* TypeName() const override { return "XLocalize"; }
};
