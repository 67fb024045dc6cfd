#pragma once
// An unseen page that holds the page queue while the play screen shows its chrysalis boxes: it hands a fresh
// sequence to the open play screen (which adds the boxes' animation while the level still has boxes to
// collect), counts as shown when that sequence has played, then closes itself.
#include "engine/tween/Sequence.h"
#include "ui/shell/GamePage.h"

namespace game {

class PlayAnimGuidePage : public GamePage {
    ENGINE_COMPONENT(PlayAnimGuidePage)
public:
    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override { callback(); }
    void InAnimComplete() override;
    void OnDestroy() override;

    // The sequence of this opening (tests).
    const engine::SequencePtr& Sequence() const { return _sequence; }

private:
    engine::SequencePtr _sequence;
};

}  // namespace game
