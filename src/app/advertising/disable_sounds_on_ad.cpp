/*
 * Silences all audio sources found at the time of the call, and later sets them to full volume
 * from the main-thread queue. The sources are searched for afresh when the queued work runs, so
 * those created during the advert are included.
 */
#include "app/advertising/disable_sounds_on_ad.h"

#include "app/main_thread_queue.h"
#include "engine/core/world.h"

namespace {

std::vector<engine::Ref<engine::AudioSource>> EverySource() {
    std::vector<engine::Ref<engine::AudioSource>> out;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        out.emplace_back(source);
    }
    return out;
}

}  // namespace

void DisableSoundsOnAd::DisableSounds() {
    sources = EverySource();
    for (const auto& source : sources) source->SetVolume(0.0f);
}

void DisableSoundsOnAd::EnableSounds() {
    engine::Ref<DisableSoundsOnAd> self(this);
    MainThreadQueue::Enqueue([self] {
        std::vector<engine::Ref<engine::AudioSource>> found = EverySource();
        for (const auto& source : found) source->SetVolume(1.0f);
        // Only storing the list needs the component; the volumes come back even if it has been
        // destroyed meanwhile.
        if (DisableSoundsOnAd* component = self.Get()) component->sources = std::move(found);
    });
}
