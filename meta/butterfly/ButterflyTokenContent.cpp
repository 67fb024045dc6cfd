/*
 * Keeps a token number on screen in step with the balance in ButterflyDataMgr. Init wires the
 * button, Prepare snaps the text to the balance without counting, and AddEvent subscribes to the
 * token message. From then on each message lets UpdateButterflyToken tween from the shown number
 * to the new balance. _lastCount is the shown number throughout, so Prepare, the tween and the
 * gain check all work from it.
 */
#include "meta/butterfly/ButterflyTokenContent.h"

#include <string>

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIParticles.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyTokenContent);

using Platform::Analyze::EventBtnClick;

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyTokenContent>(
        [](ButterflyTokenContent& b, engine::TemplateFieldVisitor& v) {
            v.Ref("UiButtonToken", b.UiButtonToken);
            v.Ref("ImageIcon", b.ImageIcon);
            v.Ref("TextToken", b.TextToken);
            v.NodeField("UIParticlesEffect", b.UIParticlesEffect);
        });
    return true;
}();

// Reads 0 while there is no data manager, so the counter can be prepared before the data exists.
int Balance() {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    return data ? data->ButterFlyToken() : 0;
}

// The icon's place is known once the page has been laid out.
engine::Routine RecordEnd(engine::Handle<ButterflyTokenContent> self) {
    engine::WaitSeconds wait(0.1f);
    co_await wait;
    // The component may be destroyed during the wait, so it is looked up again through the handle
    // and not held as a pointer across it.
    ButterflyTokenContent* token = self.GetLive();
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (token && token->ImageIcon && data) data->UpdateTokenEndPos(token->ImageIcon->GetNode()->Position());
}
}  // namespace

void ButterflyTokenContent::Init() {
    // Wires once however often it is called. Without a button it returns before setting _wired, so
    // a later call can still wire.
    if (_wired || !UiButtonToken) return;
    _wired = true;
    engine::Handle<ButterflyTokenContent> self(this);
    ButtonExtension::AddListener(UiButtonToken, [self] {
        if (ButterflyTokenContent* token = self.GetLive()) token->OnClickTokenButton();
    });
}

void ButterflyTokenContent::ShowCount(int count) {
    if (TextToken) TextToken->SetText(std::to_string(count));
}

void ButterflyTokenContent::Prepare(bool isFromCollection) {
    _isFromCollection = isFromCollection;
    _lastCount = Balance();
    ShowCount(_lastCount);
    if (UIParticlesEffect) UIParticlesEffect->SetActive(false);
    // A count still running from an earlier showing would otherwise go on writing its old values
    // over the number just set.
    engine::Tweens::KillAndReset(_countTween);
    StartRoutine(RecordEnd(engine::Handle<ButterflyTokenContent>(this)));
}

void ButterflyTokenContent::AddEvent() {
    // The flag keeps a repeated AddEvent from subscribing twice, which would run the update twice
    // for each message.
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnUpdateButterflyToken, this, &ButterflyTokenContent::UpdateButterflyToken);
    _subscribed = true;
}

void ButterflyTokenContent::RemoveEvent() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::OnUpdateButterflyToken, this, &ButterflyTokenContent::UpdateButterflyToken);
    _subscribed = false;
}

void ButterflyTokenContent::UpdateButterflyToken() {
    const int end = Balance();
    // The comparison is with the number on screen, which may be partway through a count.
    if (end == _lastCount) return;
    if (end > _lastCount && UIParticlesEffect) {
        // Switching the node off first makes a gain that arrives during a running sparkle start it
        // over.
        UIParticlesEffect->SetActive(false);
        UIParticlesEffect->SetActive(true);
    }
    engine::Tweens::KillAndReset(_countTween);
    engine::Handle<ButterflyTokenContent> self(this);
    auto tween = engine::Tweens::To<int>(
        [self] {
            // The start value is the shown number, so an interrupted count goes on from where it
            // stood: counting from 10 to 15 and stopped at 12 by a balance of 20, it runs on from
            // 12 to 20.
            ButterflyTokenContent* token = self.GetLive();
            return token ? token->_lastCount : 0;
        },
        [self](int value) {
            ButterflyTokenContent* token = self.GetLive();
            // Frames whose whole number has not changed leave the text alone.
            if (!token || value == token->_lastCount) return;
            token->_lastCount = value;
            token->ShowCount(value);
        },
        end, TimeUpdate);
    tween->SetId(static_cast<const void*>(this));
    _countTween = tween;
}

void ButterflyTokenContent::OnClickTokenButton() {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // The tap is ignored while the selected scene has a hatch ready, and no click event is sent
    // for it either.
    if (!data || ButterflyHandler::IsCanHatchButterFly(data->SelectSpectacle)) return;
    AnalyzeMgr::SendEventBtnClick(EventBtnClick::BtnNameEnum::BtnNameButterflyTokenBtn,
                                  _isFromCollection ? EventBtnClick::SourceEnum::SourceButterflyCollectionDlg
                                                    : EventBtnClick::SourceEnum::SourceButterflySceneDlg);
    ButterflyHandler::ShowButterflyTokenIntroduce(_isFromCollection);
}

void ButterflyTokenContent::SortingLayer(const std::string& layerName, int order) {
    if (UIParticlesEffect)
        if (auto* particles = UIParticlesEffect->GetComponent<UIParticles>())
            particles->SetParticlesOrder(layerName, order);
}

}  // namespace game
