#pragma once
// Fills the host hooks from a player's UI: where a node is on screen ("tap @Path"), screenshots through
// the software renderer, and presenting frames to the host's renderer. Clears them when it goes.
#include <memory>

#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"

namespace engine {

class UIHostBridge {
public:
    // `frameRenderer` receives every frame that changed; null draws nothing (headless), though with
    // `countFrames` the frames that would have been drawn are still told apart (for --stats).
    UIHostBridge(Player& player, std::unique_ptr<Renderer> frameRenderer, bool countFrames = false);
    ~UIHostBridge();
    UIHostBridge(const UIHostBridge&) = delete;
    UIHostBridge& operator=(const UIHostBridge&) = delete;

    // Renders the current screen offscreen and writes it as PNG.
    bool Screenshot(const std::string& file);

private:
    Player& _player;
    std::unique_ptr<Renderer> _frameRenderer;
    NullRenderer _counting{1, 1};
};

}  // namespace engine
