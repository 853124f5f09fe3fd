#pragma once
// Background resource requests of a world, delivered on the game thread once
// their frame has come (Resources::LoadAsync).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Asset;
struct ResourceRequest;

class ResourceDelivery {
  public:
    using Handler = std::function<void(std::shared_ptr<Asset>)>;

    void Queue(std::shared_ptr<ResourceRequest> request, Handler onLoaded, std::int64_t dueFrame);
    // Loads and hands over every request due by `frame`; requests queued by
    // the handlers wait for a later frame.
    void Deliver(std::int64_t frame);

  private:
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        Handler onLoaded;
        std::int64_t dueFrame;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
