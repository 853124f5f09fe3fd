#pragma once
// An empty holder where a banner advert would sit; the game shows none.

#include "engine/core/component.h"

class AdvertisingBanner : public engine::Component {
  public:
    void OnEnable() override {}
    void OnDisable() override {}
    const char* TypeName() const override { return "AdvertisingBanner"; }
};
