/*
 * Holds background requests until their due frame, then loads each asset through Resources::Load,
 * fills in the shared request and calls its handler.
 */
#include "engine/core/resource_delivery.h"

#include "engine/core/resources.h"

namespace engine {

void ResourceDelivery::Queue(std::shared_ptr<ResourceRequest> request, Handler onLoaded,
                             std::int64_t dueFrame) {
    pending_.push_back(Pending{std::move(request), std::move(onLoaded), dueFrame});
}

void ResourceDelivery::Deliver(std::int64_t frame) {
    const std::size_t count = pending_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!pending_[i].request || pending_[i].dueFrame > frame) continue;
        // Moved out first, because the handler may queue another request and reallocate pending_;
        // the null request marks the slot for the erase below.
        Pending delivery = std::move(pending_[i]);
        pending_[i].request = nullptr;
        delivery.request->asset = Resources::Load(delivery.request->path);
        delivery.request->progress = 1.0f;
        delivery.request->isDone = true;
        if (delivery.onLoaded) delivery.onLoaded(delivery.request->asset);
    }
    std::erase_if(pending_, [](const Pending& d) { return !d.request; });
}

}  // namespace engine
