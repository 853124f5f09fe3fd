#pragma once
// Loads an asset at once and puts a copy of it into the scene. Nothing in the
// game calls it; it is kept for tools.

#include <string_view>

#include "engine/core/component.h"

class ZK_AssetsLoader : public engine::Component {
  public:
    // The copy when the asset at `assetName` is a scene object, else null.
    static engine::GameObject* Load(std::string_view assetName);
    const char* TypeName() const override { return "ZK_AssetsLoader"; }
};
