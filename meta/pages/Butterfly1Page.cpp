/*
 * Connects one concrete view to the scene page it derives from, which does its work through
 * inherited widget pointers. Init fills those pointers from the view and completes the helper
 * components before it hands over to the base Init. Prepare and Clear then bracket each showing:
 * both run the base step first and switch the extra canvas, its raycaster, the idle animator and
 * the effect node on or off together. Nearly every step tolerates a missing view or widget, and
 * OnCheckReferenceEquals reports the pointers that stayed null.
 */
#include "meta/pages/Butterfly1Page.h"

#include <nlohmann/json.hpp>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "meta/butterfly/WaypointSlots.h"
#include "ui/bindings/Butterfly1UI.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Butterfly1Page);

namespace {
// Gives back the node's component and adds one if it has none, so the result is null only when the
// node itself is null.
template <class T>
T* ComponentOf(engine::Node* node) {
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    return component ? component : node->AddComponent<T>();
}

// Unlike ComponentOf this never adds anything: a missing node, child or component gives null, and
// the field it was meant for stays empty.
template <class T>
T* ChildComponent(engine::Node* node, const char* path) {
    engine::Node* child = node ? node->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

// The garden breathes: its pond light and reeds sway slowly for as long as the scene is open.
constexpr const char* IdleStates =
    R"json({"default":"ButterflyScene1Ilde","clips":[{"name":"idle","length":6,"loop":true,
"tracks":[{"path":"Garden","property":"localScale.x","keys":[[0,1.0],[3,1.012],[6,1.0]]},
{"path":"Garden","property":"localScale.y","keys":[[0,1.0],[3,1.012],[6,1.0]]}]}],
"states":[{"name":"ButterflyScene1Ilde","clip":"idle","loop":true}]})json";
}  // namespace

void Butterfly1Page::Init() {
    _ui = dynamic_cast<Butterfly1UI*>(BaseUI);
    if (_ui) {
        titleText = _ui->TitleText;
        continueText = _ui->TextContinueText;
        closeUIButton = _ui->CloseBtnUIButton;
        helpUIButton = _ui->HelpBtnUIButton;
        continueUIButton = _ui->ButtonContinueUIButton;
        collectionUIButton = _ui->ButtonCollectionUIButton;
        selectUIButton = _ui->ButtonSelectUIButton;
        butterflyContentTrans = _ui->ButterflyContentGo;
        butterflyContentCanvas = _ui->ButterflyContentCanvas;
        baseTrans = _ui->BaseTrans;
        collectRedDotGo = _ui->CollectRedDotGo;
        timeText = _ui->CoutDownTextText;
        timeGo = _ui->CounrdownWrapperGo;
        waypoint = ComponentOf<WaypointSlots>(_ui->WaypointSlotsGo);
        token = ComponentOf<ButterflyTokenContent>(_ui->ButterflyTokenContentGo);
        // Only empty fields are filled, so references the component already holds are kept. The
        // button is looked up by its child name, so renaming that node in the view leaves the
        // field null.
        if (token) {
            if (!token->UiButtonToken)
                token->UiButtonToken = ChildComponent<UIButton>(_ui->ButterflyTokenContentGo, "TokenBtn");
            if (!token->ImageIcon) token->ImageIcon = _ui->TokenIconImg;
            if (!token->TextToken) token->TextToken = _ui->TokenTextText;
            if (!token->UIParticlesEffect && _ui->ButterflyTokenContentGo)
                token->UIParticlesEffect = _ui->ButterflyTokenContentGo->Find("TokenEffect");
        }
        chrysalisProgress = ComponentOf<ButterflyChrysalisProgress>(_ui->ButterflyChrysalisProgressGo);
        if (chrysalisProgress) {
            if (!chrysalisProgress->SliderProgress) chrysalisProgress->SliderProgress = _ui->SliderProgressSlider;
            if (!chrysalisProgress->TextProgress)
                chrysalisProgress->TextProgress = ChildComponent<engine::Text>(_ui->SliderProgressGo, "TextProgress");
        }
        contentCanvasGroup = _ui->ContentCanvasGroup;
        // States the animator already has are kept, which also stops a repeated Init from loading
        // the clip twice.
        if (_ui->BaseAnim && _ui->BaseAnim->states.empty()) _ui->BaseAnim->LoadJson(nlohmann::json::parse(IdleStates));
    }
    // The base set-up works on the pointers assigned above, so it cannot move up. The waypoints
    // are initialised after it.
    BaseButterflyPage::Init();
    if (waypoint) waypoint->Init();
}

void Butterfly1Page::Prepare(std::shared_ptr<PageArg> args) {
    BaseButterflyPage::Prepare(std::move(args));
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::BgPond, 0, PitchLevel::Level5, 1, 0);
    SetExtraCanvas(true);
}

void Butterfly1Page::Clear() {
    BaseButterflyPage::Clear();
    SetExtraCanvas(false);
}

// The effect canvas sorts by itself, two above the page: with order 10 it gets 12. Order 11 stays
// free between them.
void Butterfly1Page::SortingLayer(const std::string& layerName, int order) {
    BaseButterflyPage::SortingLayer(layerName, order);
    if (_ui && _ui->FitCanvas) {
        _ui->FitCanvas->overrideSorting = true;
        _ui->FitCanvas->sortingLayerName = layerName;
        _ui->FitCanvas->sortingOrder = order + 2;
    }
}

void Butterfly1Page::SetExtraCanvas(bool isEnable) {
    if (!_ui) return;
    if (_ui->FitCanvas) _ui->FitCanvas->SetEnabled(isEnable);
    if (_ui->FitGraphicRaycaster) _ui->FitGraphicRaycaster->SetEnabled(isEnable);
    if (_ui->BaseAnim) _ui->BaseAnim->SetEnabled(isEnable);
    // The effect node is touched only when its state really changes, so a repeated call does not
    // activate it again.
    if (_ui->EffectGo && _ui->EffectGo->ActiveSelf() != isEnable) _ui->EffectGo->SetActive(isEnable);
    // Play comes after the animator is enabled. The name must match the state in IdleStates letter
    // for letter, so change both together.
    if (isEnable && _ui->BaseAnim) _ui->BaseAnim->Play(IdleAniName);
}

// Pointers of different types are compared as plain addresses. Each null one is logged by name and
// the loop goes on, so a single call reports them all. A widget added to the base page needs its
// own entry here.
void Butterfly1Page::OnCheckReferenceEquals() {
    const std::pair<const char*, const void*> refs[] = {
        {"titleText", titleText},
        {"continueText", continueText},
        {"closeUIButton", closeUIButton},
        {"helpUIButton", helpUIButton},
        {"continueUIButton", continueUIButton},
        {"collectionUIButton", collectionUIButton},
        {"selectUIButton", selectUIButton},
        {"butterflyContentTrans", butterflyContentTrans},
        {"butterflyContentCanvas", butterflyContentCanvas},
        {"baseTrans", baseTrans},
        {"collectRedDotGo", collectRedDotGo},
        {"timeText", timeText},
        {"waypoint", waypoint},
        {"token", token},
        {"chrysalisProgress", chrysalisProgress},
        {"contentCanvasGroup", contentCanvasGroup},
        {"timeGo", timeGo},
    };
    for (const auto& [name, ref] : refs)
        if (!ref) D::Error("蝴蝶页面出现空指针-{0}，需要检查一下...", name);
}

}  // namespace game
