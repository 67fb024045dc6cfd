#pragma once
// Setting or adding to a node's local or world position, axis by axis; z is kept.
namespace engine {
class Node;
}

namespace game {

class TransformExtension {
public:
    static void SetPositionY(engine::Node* node, float y, bool isLocal, bool isAdd);
    static void SetPositionXY(engine::Node* node, float x, float y, bool isLocal, bool isAdd);
};

}  // namespace game
