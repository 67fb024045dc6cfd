#pragma once
// The scene of the first butterfly collection: the base scene page bound to its view, with a second canvas
// for its effects and the garden's idle animation, and the pond's music.
#include "meta/pages/BaseButterflyPage.h"

namespace game {

class Butterfly1UI;

class Butterfly1Page : public BaseButterflyPage {
    ENGINE_COMPONENT(Butterfly1Page)
public:
    static constexpr const char* IdleAniName = "ButterflyScene1Ilde";

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> args) override;
    void Clear() override;
    void SortingLayer(const std::string& layerName, int order) override;
    void OnCheckReferenceEquals() override;
    void SetExtraCanvas(bool isEnable);

    Butterfly1UI* UI() const { return _ui; }

private:
    Butterfly1UI* _ui = nullptr;
};

}  // namespace game
