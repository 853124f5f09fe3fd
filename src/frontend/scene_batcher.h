#pragma once
// Gathers the small meshes of a camera pass into one vertex and index list
// in world space, so software OpenGL draws them with one call. Each vertex
// carries the material's colour multiplied in, the emissive colour and the
// indices of the lights that reach its object.
//
// Scenery does not move, so an object's world-space vertices are kept from
// frame to frame and made again only when its matrix, mesh version,
// material colours, lights or the static lamps differ from the last time.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/scene_draw_list.h"

namespace frontend {

struct SceneVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    std::uint8_t emissive[4];  // the fourth is the mesh's shine
    std::uint8_t lights[kMaxLightsPerDraw];
};

// The item's mesh in the item's space (model matrix applied), without the
// cache. For a baked item the light of `staticLights` on each vertex, times
// its colour, is added to its emissive colour.
void TransformItem(const DrawItem& item, std::vector<SceneVertex>& vertices,
                   const std::vector<LocalLight>* staticLights = nullptr);

class SceneBatcher {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // `list` gives a baked item its static lights.
    void Append(const DrawItem& item, const SceneDrawList* list = nullptr);
    // Brings the item's kept vertices up to date without appending them.
    // The stamp returned is new each time they are made again, and no two
    // items share one, so equal stamps in equal order are an equal batch.
    std::uint64_t Keep(const DrawItem& item, const SceneDrawList* list = nullptr);
    bool empty() const { return indices_.empty(); }
    const std::vector<SceneVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // Drops what no frame used since the last call.
    void ForgetUnused();
    std::size_t CachedItemCount() const { return cache_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::uint64_t version = 0;
        engine::Matrix4x4 model;
        engine::Color color, emissive;
        std::array<std::uint8_t, kMaxLightsPerDraw> lights{};
        std::uint64_t bakeKey = 0;
        std::vector<SceneVertex> vertices;
        std::uint64_t stamp = 0;
        bool used = false;
    };
    Entry& KeptEntry(const DrawItem& item, const SceneDrawList* list);
    std::uint64_t lastStamp_ = 0;
    std::unordered_map<const engine::MeshRenderer*, Entry> cache_;
    std::vector<SceneVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace frontend
