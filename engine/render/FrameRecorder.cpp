/*
 * Records a frame's clip changes and draws as one ordered command list, with all vertices and
 * indices pooled in two arrays that the commands refer to by offset. Reset empties it for a new
 * recording; after that it can be compared with another recording or replayed into a renderer in
 * the same order.
 */
#include "engine/render/FrameRecorder.h"

#include <cstring>

namespace engine {

void FrameRecorder::Reset(int width, int height) {
    _width = width;
    _height = height;
    _clear = {};
    _begun = false;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _stats = {};
}

void FrameRecorder::BeginFrame(Color clear) {
    _clear = clear;
    _begun = true;
}

void FrameRecorder::SetClip(const std::optional<Rect>& screenRect) {
    Command c;
    c.clip = true;
    c.hasRect = screenRect.has_value();
    if (screenRect) c.rect = *screenRect;
    _commands.push_back(c);
    ++_stats.clipChanges;
}

void FrameRecorder::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
    // Empty draws leave no command and no count in the statistics.
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    Command c;
    c.texture = texture;
    // Copied at the time of the draw, so a later change to the texture does not alter what was
    // recorded.
    c.textureId = texture ? texture->Id() : 0;
    c.textureVersion = texture ? texture->Version() : 0;
    // After a first draw of 4 vertices the second starts at 4. Its indices are stored unchanged,
    // still counted from its own first vertex, because PlayInto passes a pointer already moved to
    // that offset.
    c.firstVertex = static_cast<uint32_t>(_vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertexCount);
    c.firstIndex = static_cast<uint32_t>(_indices.size());
    c.indexCount = static_cast<uint32_t>(indexCount);
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    _commands.push_back(c);
    ++_stats.drawCalls;
    _stats.triangles += indexCount / 3;
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as plain bytes");
    // The array sizes are compared before memcmp runs, so it cannot read past the shorter one.
    return _begun == other._begun && _width == other._width && _height == other._height && _clear == other._clear &&
           _commands == other._commands && _vertices.size() == other._vertices.size() &&
           _indices.size() == other._indices.size() &&
           (_vertices.empty() ||
            std::memcmp(_vertices.data(), other._vertices.data(), _vertices.size() * sizeof(Vertex)) == 0) &&
           (_indices.empty() ||
            std::memcmp(_indices.data(), other._indices.data(), _indices.size() * sizeof(int)) == 0);
}

void FrameRecorder::PlayInto(Renderer& target) const {
    target.BeginFrame(_clear);
    for (const Command& c : _commands) {
        if (c.clip) {
            // A clip command without a rectangle is replayed as an empty optional, just as SetClip
            // received it.
            target.SetClip(c.hasRect ? std::optional<Rect>(c.rect) : std::nullopt);
            continue;
        }
        target.DrawTriangles(c.texture, _vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                             _indices.data() + c.firstIndex, static_cast<int>(c.indexCount));
    }
    target.EndFrame();
}

}  // namespace engine
