#pragma once
// What the UI hands a renderer: tinted, textured triangles in screen pixels (origin at the lower-left
// corner), an optional scissor rectangle, and a frame around them.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  // screen pixels
    Vec2 uv;        // 0..1, v up
    Color color;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int clipChanges = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // Nothing: no clipping.
    virtual void SetClip(const std::optional<Rect>& screenRect) = 0;
    // A null texture draws untextured.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void EndFrame() = 0;
    // Writes what was drawn last to a PNG file; false where the renderer keeps no pixels.
    virtual bool SavePng(const std::string& /*file*/) { return false; }

    const RenderStats& Stats() const { return _stats; }

protected:
    RenderStats _stats;
};

// Draws nothing; counts what it was given (tests and the headless host).
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : _width(width), _height(height) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Color) override { _stats = {}; }
    void SetClip(const std::optional<Rect>&) override { ++_stats.clipChanges; }
    void DrawTriangles(const Texture*, const Vertex*, int, const int*, int indexCount) override {
        ++_stats.drawCalls;
        _stats.triangles += indexCount / 3;
    }
    void EndFrame() override {}
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    int _width, _height;
};

}  // namespace engine
