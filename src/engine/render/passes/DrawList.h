#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/gl/MeshBuffers.h"

namespace engine {

/// The draws of one pass: gathered, put in order, merged into instanced batches and drawn.
/// It points at assets, so it is filled and drawn within one call.
class DrawList {
public:
    /// Distances are measured from `viewpoint`.
    void Begin(Vector3 viewpoint);
    void Add(Renderer& renderer, const Bounds& bounds, const Camera& camera);
    void Add(const Graphics::QueuedDraw& draw);
    bool IsEmpty() const { return items.empty(); }

    /// Without `nearestFirst`, solid things are ordered only to save changes of state.
    void Finish(bool nearestFirst);
    /// `variant` holds the bits of `Shader::Variant` that the pass needs.
    void DrawOpaque(unsigned variant = 0) const;
    void DrawTransparent() const;

private:
    /// What draws must have in common to be one.
    struct Kind {
        const Mesh* mesh;
        const Material* material;
        const ComputeBuffer* arguments;
        const Renderer* skinned;
        int subMesh;
        bool receiveShadows, mirrored;

        bool operator==(const Kind&) const = default;
    };

    struct Item {
        Kind kind;
        gl::PlacementRows placement;
    };

    /// Sorting these moves far less memory than sorting the items would.
    struct SortKey {
        int queue;
        std::uint64_t group;
        float distance;
        int item;

        auto operator<=>(const SortKey&) const = default;
    };

    /// A run of keys, and of the placements that go with them.
    struct Batch {
        int first, count;
    };

    void Add(const Kind& kind, const Matrix4& meshToWorld, const Bounds& bounds);
    void FormBatches();
    void Draw(std::span<const Batch> run, unsigned variant) const;

    Vector3 eye;
    std::vector<Item> items;
    std::vector<SortKey> keys;
    std::vector<Batch> batches;
    int opaqueBatchCount = 0;
    std::vector<gl::PlacementRows> placements;
    gl::StreamBuffer placementBuffer;
};

}  // namespace engine
