/*
 * Runs four guides on one shared base, each described by a constant record of button name, text
 * keys, gift and closing message. Prepare looks the button up by name, and PointAt lifts it and
 * sets the arrow and window by its position. Whatever the page takes from the rest of the game
 * (the lifted button, the back key, the board's input) is noted in a field, and Release reads
 * those fields to undo it. CloseUI, Clear and OnDestroy all go through Release, so its work must
 * stay harmless when repeated.
 */
#include "meta/pages/PointGuidePage.h"

#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "meta/pages/ExtraGuidePage.h"
#include "meta/pages/FireworkGuidePage.h"
#include "meta/pages/HintGuidePage.h"
#include "meta/pages/ShuffleGuidePage.h"
#include "meta/props/PropsHandler.h"
#include "play/model/PlayDefine.h"
#include "play/views/SideView.h"
#include "ui/bindings/ExtraGuideUI.h"
#include "ui/bindings/FireworkGuideUI.h"
#include "ui/bindings/HintGuideUI.h"
#include "ui/bindings/ShuffleGuideUI.h"
#include "ui/framework/LangText.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/NodeExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShuffleGuidePage);
ENGINE_REGISTER_COMPONENT(HintGuidePage);
ENGINE_REGISTER_COMPONENT(FireworkGuidePage);
ENGINE_REGISTER_COMPONENT(ExtraGuidePage);

// The shuffle guide follows the prop rules (no back stack, back key off) although it gives
// nothing: PropGuide and Gift are independent.
const PointGuideInfo ShuffleGuidePage::Guide{SideView::ShuffleTrans,    "Guide_Refresh_Content_1",
                                             "Guide_Refresh_Content_2", PropsType::None,
                                             MessageCmd::ClickShuffle,  true};
const PointGuideInfo HintGuidePage::Guide{SideView::HintTrans, "Guide_Hint_Content_1", "Guide_Hint_Content_2",
                                          PropsType::Hint,     MessageCmd::ClickHint,  true};
const PointGuideInfo FireworkGuidePage::Guide{SideView::FireworkTrans,   "Guide_Firework_Content",
                                              "Guide_Hint_Content_2",    PropsType::Firework,
                                              MessageCmd::ClickFirework, true};
const PointGuideInfo ExtraGuidePage::Guide{PlayDefine::ExtraTransform.data(),
                                           "Guide_Extraword_Content_1",
                                           "Guide_Extraword_Content_2",
                                           PropsType::None,
                                           MessageCmd::ClickExtra,
                                           false};

// The base Init goes first, then the binding is cast to this guide's own type. A failed cast
// leaves the four parts null, which is why the base tests each part before using it.
void ShuffleGuidePage::Init() {
    PointGuidePage::Init();
    Bind(dynamic_cast<ShuffleGuideUI*>(BaseUI));
}
void HintGuidePage::Init() {
    PointGuidePage::Init();
    Bind(dynamic_cast<HintGuideUI*>(BaseUI));
}
void FireworkGuidePage::Init() {
    PointGuidePage::Init();
    Bind(dynamic_cast<FireworkGuideUI*>(BaseUI));
}
void ExtraGuidePage::Init() {
    PointGuidePage::Init();
    Bind(dynamic_cast<ExtraGuideUI*>(BaseUI));
}

void PointGuidePage::Init() {
    GamePage::Init();
    ClickBlankClose = true;
    Popup = &PopupType::GuideAnim;
    IsRemove = true;
    if (_info.PropGuide) CanEnterStack = false;
}

void PointGuidePage::LocaleTranslate() {
    if (_text1) _text1->Lang(_info.Text1);
    if (_text2) _text2->Lang(_info.Text2);
}

void PointGuidePage::Prepare(std::shared_ptr<PageArg> arg) {
    // A drag under way when the guide comes would end under the backdrop, half made.
    if (!_info.PropGuide) {
        Messager::Dispatch<>(MessageCmd::ClearLinkState);
        // Release switches the board's input on only when this is set, so the prop guides leave
        // that input alone.
        _inputTaken = true;
    }
    GamePage::Prepare(std::move(arg));
    Popup = &PopupType::GuideAnim;
    engine::Node* button = UIMgr::Inst ? UIMgr::Inst->TryQueryTransform(_info.Button) : nullptr;
    // A locked prop's button stays registered while hidden: nothing there to point at or to give.
    if (button && !button->ActiveInHierarchy()) button = nullptr;
    // Kept as a handle because the button belongs to another page and may be destroyed while the
    // guide is open; Release then finds no live node and skips the lowering.
    _target = button;
    // Without its button on screen the guide still shows and closes on the backdrop, but points at nothing.
    if (_arrow) _arrow->GetNode()->SetActive(button != nullptr);
    if (button) {
        PointAt(*button);
        if (_info.Gift != PropsType::None) PropsHandler::DoAddBasicProp(_info.Gift, 1, true);
    }
    if (_info.PropGuide && UIMgr::Inst) {
        UIMgr::Inst->SetGlobalBackActive(false);
        // Set only when the back key was really switched off here, so Release never switches it on
        // for a guide that did not take it.
        _backTaken = true;
    }
}

void PointGuidePage::PointAt(engine::Node& button) {
    NodeExtension::Highlight(&button, true, &UILayer::Effect, true);
    const engine::Vec3 at = button.Position();
    if (_arrow) {
        engine::Node* arrow = _arrow->GetNode();
        // The world position is set first and the rise is added to the local one, so ArrowRise
        // counts in the parent's units whatever its scale. A button that lands at local y -400
        // puts the arrow at -230 and, under the same parent, the window at -135.
        arrow->SetPosition(at);
        engine::Vec3 local = arrow->LocalPosition();
        local.y += ArrowRise;
        arrow->SetLocalPosition(local);
    }
    if (_window) {
        engine::Node* window = _window->GetNode();
        engine::Vec3 world = window->Position();
        // Only the height follows the button; the window keeps its own x, so a button at the
        // screen's side does not drag it along.
        world.y = at.y;
        window->SetPosition(world);
        engine::Vec3 local = window->LocalPosition();
        local.y += WindowRise;
        window->SetLocalPosition(local);
    }
}

void PointGuidePage::AddEvent() {
    GamePage::AddEvent();
    // A second AddEvent without a RemoveEvent between would otherwise register OnUsed twice.
    if (_subscribed) return;
    Messager::Add(_info.CloseOn, Action<>(this, &PointGuidePage::OnUsed));
    _subscribed = true;
}

void PointGuidePage::RemoveEvent() {
    if (_subscribed) {
        Messager::Remove(_info.CloseOn, Action<>(this, &PointGuidePage::OnUsed));
        _subscribed = false;
    }
    GamePage::RemoveEvent();
}

void PointGuidePage::CloseUI() {
    Release();
    GamePage::CloseUI();
}

void PointGuidePage::Clear() {
    // However the page went (closed by the manager, its layer cleared), it gives back what it took.
    Release();
    GamePage::Clear();
}

void PointGuidePage::OnDestroy() {
    Release();
    // The subscription points at this object, so it must be gone before the page is.
    if (_subscribed) RemoveEvent();
    GamePage::OnDestroy();
}

void PointGuidePage::Release() {
    if (engine::Node* button = _target.GetLive()) NodeExtension::Highlight(button, false, 0, false);
    _target = nullptr;
    if (_inputTaken) {
        // The flag drops before the message goes out, so a listener that leads back into Release
        // does not send it again.
        _inputTaken = false;
        Messager::Dispatch<bool>(MessageCmd::PlayPageInputActive, true);
    }
    if (_backTaken) {
        _backTaken = false;
        if (UIMgr::Inst) UIMgr::Inst->SetGlobalBackActive(true);
    }
}

}  // namespace game
