#pragma once
// Renderers on SDL2's 2D renderer: the window one draws into the host's window, the software one into an
// offscreen surface that can be written as PNG without any display.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws through a renderer the caller owns (the window host's).
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Renderer* renderer);
    // An offscreen RGBA surface of the given size; null (logged) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> Software(int width, int height);
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void SetClip(const std::optional<Rect>& screenRect) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    bool SavePng(const std::string& file) override;
    // Pictures side by side, each scaled by `scale`, in one PNG: frames of a motion read left to right.
    static bool SavePngStrip(const std::vector<std::string>& frames, const std::string& file, float scale);
    // Draws into this part of the output only (pixels, lower-left origin); Width and Height are then the
    // part's, and the rest of the output keeps the frame's clear colour. Nothing: the whole output.
    void SetFrame(const std::optional<Rect>& frame) { _frame = frame; }
    // The offscreen pixels (software renderer only): colour at (x, y), y from the bottom row.
    Color ReadPixel(int x, int y) const;

private:
    SdlRenderer() = default;
    SDL_Texture* Upload(const Texture* texture);
    void DrawGeometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const int* indices, int indexCount,
                      bool oneTriangleAtATime);

    struct Cached {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // software only
    std::optional<Rect> _frame;
    bool _ownsRenderer = false;
    std::unordered_map<uint64_t, Cached> _textures;
    std::vector<float> _xy, _uv;
    std::vector<int> _colors;
};

}  // namespace engine
