/*
 * Lends the page queue's time to an animation built elsewhere: Prepare makes a sequence and sends
 * it out by message, PlayInAnimation hangs the page's own callback on its end, and InAnimComplete
 * closes the page.
 */
#include "meta/pages/PlayAnimGuidePage.h"

#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayAnimGuidePage);

void PlayAnimGuidePage::Init() {
    GamePage::Init();
    PlayDefaultSound = false;
    ClickBlankClose = false;
}

void PlayAnimGuidePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    engine::Tweens::KillAndReset(_sequence);
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(this);
    // The open play screen appends its boxes' animation before the sequence starts on the next frame.
    Messager::Dispatch<engine::SequencePtr>(MessageCmd::BeginBoxGuideAnim, _sequence);
}

void PlayAnimGuidePage::PlayInAnimation(Callback callback) {
    if (!_sequence) {
        callback();
        return;
    }
    // Prepare must have sent the sequence out first, so this callback lands behind whatever has
    // been appended by then; with nothing appended it is the sequence's only step.
    _sequence->AppendCallback(std::move(callback));
}

void PlayAnimGuidePage::InAnimComplete() {
    GamePage::InAnimComplete();
    _sequence = nullptr;
    CloseUI();
}

void PlayAnimGuidePage::OnDestroy() {
    engine::Tweens::KillAndReset(_sequence);
    GamePage::OnDestroy();
}

}  // namespace game
