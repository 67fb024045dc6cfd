#pragma once
// Keeps what one frame drew (the clear colour, the clips, the triangles with their textures) so that the next
// frame can be compared with it and only a frame that comes out differently is drawn, by playing the record
// into the real renderer. Its buffers are kept from frame to frame: a steady screen records without
// allocating.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class FrameRecorder final : public Renderer {
public:
    // A new frame for a target of this size.
    void Reset(int width, int height);
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Color clear) override;
    void SetClip(const std::optional<Rect>& screenRect) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override {}

    // Both frames would put the same pixels on the screen: the same size, clear colour, clips and triangles,
    // with the same textures at the same versions.
    bool SameAs(const FrameRecorder& other) const;
    // Draws the recorded frame into `target` (the textures it names must still be alive).
    void PlayInto(Renderer& target) const;

private:
    struct Command {
        bool clip = false;  // a clip change, else triangles
        bool hasRect = false;
        Rect rect{};
        const Texture* texture = nullptr;
        uint64_t textureId = 0;
        unsigned textureVersion = 0;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& o) const {
            return clip == o.clip && hasRect == o.hasRect && (!hasRect || rect == o.rect) && textureId == o.textureId &&
                   textureVersion == o.textureVersion && firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
                   firstIndex == o.firstIndex && indexCount == o.indexCount;
        }
    };
    int _width = 0, _height = 0;
    Color _clear{};
    bool _begun = false;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
