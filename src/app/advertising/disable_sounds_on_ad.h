#pragma once
// Mutes every audio source while an advert plays and brings them back
// afterwards (to full volume, on a later frame).

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class DisableSoundsOnAd : public engine::Component {
  public:
    std::vector<engine::Ref<engine::AudioSource>> sources;

    void DisableSounds();
    void EnableSounds();

    const char* TypeName() const override { return "DisableSoundsOnAd"; }
};
