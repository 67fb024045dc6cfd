#pragma once
// What the tour puts on the list and board pages whose own code does not fill them yet, made from the game's
// view templates: a level on the play screens (tiles, word lines, found lines).
// Nothing is staged where the page has already filled the node itself.
namespace engine {
class Node;
}

namespace tools {

class TourStage {
public:
    // The page's root: its binding says which page it is.
    static void Fill(engine::Node* pageRoot);
};

}  // namespace tools
