/*
 * Runs one hatch from the hanging chrysalis to the closing dialog. Prepare resets the state of the
 * previous opening; OnClickHatch draws a butterfly, applies the result to the player's data at
 * once, saves, and lets a tween sequence play out what has already happened. A new butterfly gets
 * its label and is then handed to the scene by a message from CloseUI, while one already owned is
 * exchanged for tokens. OutAnimComplete finally drops the sequence and switches off what Prepare
 * switches on.
 */
#include "meta/pages/ButterflyHatchesPage.h"

#include <nlohmann/json.hpp>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/ButterflyHatchesUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/PopupType.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIParticles.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyHatchesInfo);
ENGINE_REGISTER_COMPONENT(ButterflyHatchesPage);

using Platform::Analyze::EventBtnClick;
using Platform::Analyze::EventDlgShow;

namespace {
// The dialog's four moments, on the panel: the chrysalis hanging and glowing; its hatch (it shakes, bursts
// and is gone, the butterfly opens out, the name and stars come up and the button goes); the exchange of a
// butterfly already owned (the butterfly shrinks away and the tokens come up); the hide.
constexpr const char* States = R"json({"default":"ButterflyHatchDialog1",
"clips":[
{"name":"idle","length":2.4,"loop":true,"tracks":[
 {"path":"Anim/Chrysalis","property":"active","keys":[[0,1]]},
 {"path":"Anim/Chrysalis","property":"color.a","keys":[[0,1]]},
 {"path":"Anim/Chrysalis","property":"localScale.x","keys":[[0,1]]},
 {"path":"Anim/Chrysalis","property":"localScale.y","keys":[[0,1]]},
 {"path":"Anim/Chrysalis","property":"localRotation.z","keys":[[0,-3],[1.2,3],[2.4,-3]]},
 {"path":"Anim/Butterfly","property":"active","keys":[[0,0]]},
 {"path":"Light","property":"color.a","keys":[[0,0.45],[1.2,0.75],[2.4,0.45]]},
 {"path":"Light","property":"localScale.x","keys":[[0,0.8]]},
 {"path":"Light","property":"localScale.y","keys":[[0,0.8]]},
 {"path":"Info","property":"active","keys":[[0,0]]},
 {"path":"HatchBtn","property":"active","keys":[[0,1]]},
 {"path":"Collect/TokenIcon","property":"active","keys":[[0,0]]},
 {"path":"Collect/TokenCount","property":"active","keys":[[0,0]]}]},
{"name":"hatch","length":1.3,"tracks":[
 {"path":"HatchBtn","property":"active","keys":[[0,0]]},
 {"path":"Anim/Chrysalis","property":"localRotation.z","keys":[[0,0],[0.1,-9],[0.2,9],[0.3,-9],[0.4,9],[0.5,-6],[0.6,0]]},
 {"path":"Anim/Chrysalis","property":"localScale.x","keys":[[0,1],[0.6,1],[0.8,1.25]]},
 {"path":"Anim/Chrysalis","property":"localScale.y","keys":[[0,1],[0.6,1],[0.8,1.25]]},
 {"path":"Anim/Chrysalis","property":"color.a","keys":[[0,1],[0.6,1],[0.8,0]]},
 {"path":"Anim/Chrysalis","property":"active","keys":[[0,1],[0.8,0]]},
 {"path":"Anim/Butterfly","property":"active","keys":[[0,0],[0.6,1]]},
 {"path":"Anim/Butterfly","property":"localScale.x","keys":[[0.6,0.2],[1.0,1.12],[1.3,1]]},
 {"path":"Anim/Butterfly","property":"localScale.y","keys":[[0.6,0.2],[1.0,1.12],[1.3,1]]},
 {"path":"Light","property":"color.a","keys":[[0,0.75],[0.6,1],[1.3,0.9]]},
 {"path":"Light","property":"localScale.x","keys":[[0,0.8],[0.6,0.8],[1.0,1.15],[1.3,1]]},
 {"path":"Light","property":"localScale.y","keys":[[0,0.8],[0.6,0.8],[1.0,1.15],[1.3,1]]},
 {"path":"Info","property":"active","keys":[[0,0],[0.9,1]]}]},
{"name":"exchange","length":0.6,"tracks":[
 {"path":"Anim/Chrysalis","property":"active","keys":[[0,0]]},
 {"path":"Anim/Butterfly","property":"localScale.x","keys":[[0,1],[0.4,0.75]]},
 {"path":"Anim/Butterfly","property":"localScale.y","keys":[[0,1],[0.4,0.75]]},
 {"path":"Collect/TokenIcon","property":"active","keys":[[0,1]]},
 {"path":"Collect/TokenCount","property":"active","keys":[[0,1]]},
 {"path":"Collect","property":"localScale.x","keys":[[0,0.3],[0.35,1.15],[0.6,1]]},
 {"path":"Collect","property":"localScale.y","keys":[[0,0.3],[0.35,1.15],[0.6,1]]}]},
{"name":"hide","length":0.3,"tracks":[
 {"path":"Light","property":"color.a","keys":[[0,0.9],[0.3,0]]}]}],
"states":[
 {"name":"ButterflyHatchDialog1","clip":"idle","loop":true},
 {"name":"ButterflyHatchDialog3","clip":"hatch"},
 {"name":"ButterflyHatchDialog4","clip":"exchange"},
 {"name":"ButterflyHatchHide","clip":"hide"}]})json";

ButterflyDataMgr* Data() {
    return ButterflyHandler::Data();
}

// Skips null nodes and nodes already in the wanted state, so callers can use it freely on optional
// widgets.
void ShowNode(engine::Node* node, bool show) {
    if (node && node->ActiveSelf() != show) node->SetActive(show);
}
}  // namespace

// ---- ButterflyHatchesInfo ----

void ButterflyHatchesInfo::SetButterFlyInfo(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    // Without data the rating is 0, so every star is drawn as off and the name is left as it was.
    const int rating = data ? data->GetButterFlyStarRatings(butterflyIndex) : 0;
    for (size_t i = 0; i < ImageStar.size(); ++i) {
        engine::Image* star = ImageStar[i];
        if (!star) continue;
        // Star i is lit while i is below the rating: a rating of 2 lights the stars 0 and 1. If
        // the sprite fails to load, the star keeps its present picture.
        if (auto sprite = engine::Sprite::Load(static_cast<int>(i) < rating ? StarOn : StarOff)) star->sprite = sprite;
        star->SetVerticesDirty();
    }
    if (!TextName || !data) return;
    const std::string name = LocaleMgr::TranslateFromConfig(data->GetButterflyName(butterflyIndex));
    // A LangText is called through its own type, so its own SetText is used even if it does not
    // override the one of the base class.
    if (auto* lang = dynamic_cast<LangText*>(TextName))
        lang->SetText(name);
    else
        TextName->SetText(name);
}

// ---- ButterflyHatchesPage ----

void ButterflyHatchesPage::Init() {
    GamePage::Init();
    ClickBlankClose = false;
    _ui = dynamic_cast<ButterflyHatchesUI*>(BaseUI);
    if (!_ui) return;
    // The states must be loaded before Prepare plays the idle one. An animator that already has
    // states keeps them.
    if (_ui->PanelAnim && _ui->PanelAnim->states.empty()) _ui->PanelAnim->LoadJson(nlohmann::json::parse(States));
    if (_ui->ButterflyGo) _icon = _ui->ButterflyGo->GetOrAddComponent<ButterflyIcon>();
    if (_ui->InfoGo) {
        _info = _ui->InfoGo->GetOrAddComponent<ButterflyHatchesInfo>();
        _info->TextName = _ui->NameText;
        // Emptied first, so a second Init does not list the stars twice. Their order is the child
        // order of the stars node, and SetButterFlyInfo lights them from the first one on.
        _info->ImageStar.clear();
        if (_ui->StarsGo)
            for (size_t i = 0; i < _ui->StarsGo->ChildCount(); ++i)
                if (auto* image = _ui->StarsGo->Child(i)->GetComponent<engine::Image>())
                    _info->ImageStar.push_back(image);
    }
    engine::Handle<ButterflyHatchesPage> self(this);
    ButtonExtension::AddListener(_ui->HatchBtnUIButton, [self] {
        if (ButterflyHatchesPage* page = self.GetLive()) page->OnClickHatch();
    });
}

void ButterflyHatchesPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Butterfly_HatchPop_Title");
    if (_ui->HatchTextText) _ui->HatchTextText->Lang("Butterfly_HatchPop_Btn");
    if (_ui->NewTextText) _ui->NewTextText->Lang("Butterfly_HatchPop_New");
}

void ButterflyHatchesPage::ShowNewLabel(bool show) {
    if (_ui) ShowNode(_ui->NewGo, show);
}

void ButterflyHatchesPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    Popup = &PopupType::Full;
    if (_ui) {
        if (_ui->PanelAnim) {
            // OutAnimComplete disables the animator and hides the two nodes below, so each opening
            // has to bring them back before the idle state can be seen.
            _ui->PanelAnim->SetEnabled(true);
            _ui->PanelAnim->Play(StateIdle);
        }
        ShowNode(_ui->CollectGo, true);
        ShowNode(_ui->EffectLightGo, true);
    }
    ButterflyDataMgr* data = Data();
    // Without data, or with no scene selected, the hatch runs for the first scene.
    _spectacle =
        data && data->SelectSpectacle != ButterFlySpectacle::None ? data->SelectSpectacle : ButterFlySpectacle::First;
    _isClick = false;
    _isRepeat = false;
    _closing = false;
    // A negative index means that no butterfly has been drawn; CloseUI then sends no fly-in.
    _butterflyIndex = -1;
    // A sequence left from an earlier opening could still show its label or close the new dialog,
    // so it is stopped here.
    engine::Tweens::KillAndReset(_sequence);
    ShowNewLabel(false);
    AnalyzeMgr::SendEventDlgShow(EventDlgShow::DlgNameEnum::DlgNameButterflyHatchDlg,
                                 EventDlgShow::SourceEnum::SourceButterflySceneDlg);
}

// There is no opening tween: backdrop, opacity and scale are set straight to their final values
// and the callback runs at once, inside this call. The panel's idle state does the moving.
void ButterflyHatchesPage::PlayInAnimation(Callback callback) {
    if (BaseUI && BaseUI->BlackImage) BaseUI->BlackImage->color = {0, 0, 0, 0.6f};
    if (_gameUI && _gameUI->ContentCanvasGroup) _gameUI->ContentCanvasGroup->alpha = 1;
    if (BaseUI && BaseUI->Content) BaseUI->Content->GetNode()->SetLocalScale({1, 1, 1});
    callback();
}

void ButterflyHatchesPage::OnClickHatch() {
    // One hatch an opening.
    if (_isClick || !IsOpening || _closing) return;
    // Set before the draw, so further taps are ignored until Prepare clears it.
    _isClick = true;
    AnalyzeMgr::SendEventBtnClick(EventBtnClick::BtnNameEnum::BtnNameButterflyHatchBtn,
                                  EventBtnClick::SourceEnum::SourceButterflyHatchDlg);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::ButterflyHatch, 0, 1, PitchLevel::Level5);
    // The draw decides everything below; a negative result means there was nothing to draw.
    const int index = ButterflyHandler::CalculationHatchButterFlyIndex(_spectacle);
    engine::Tweens::KillAndReset(_sequence);
    if (index < 0) {
        // Nothing was drawn: nothing is paid, recorded or flown; the dialog goes.
        _butterflyIndex = -1;
        SaveGame();
        CloseUI();
        return;
    }
    _butterflyIndex = index;
    if (_ui && _ui->PanelAnim) _ui->PanelAnim->Play(StateHatch);
    // The picture is set right away, although the hatch clip activates the butterfly only at 0.6
    // seconds, so the player never sees the previous one.
    if (_icon) _icon->SetButterFlyIcon(index, true);
    // Has to be asked before HatchingButterFly runs for this index, because the answer is about
    // what the player owned before this hatch.
    _isRepeat = ButterflyHandler::IsHatchedButterFly(index);
    engine::Handle<ButterflyHatchesPage> self(this);
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(this);
    if (_isRepeat) {
        // The exchange takes effect now, not when the tokens appear on screen. The sequence only
        // displays it, so cutting the animation short does not cost the player the tokens.
        ButterflyHandler::ExchangeButterFlyToken();
        // Gives the hatch clip time to play before the exchange clip replaces it on the same
        // animator.
        _sequence->AppendInterval(TimeDelayEnd2);
        _sequence->AppendCallback([self] {
            ButterflyHatchesPage* page = self.GetLive();
            ButterflyDataMgr* data = Data();
            if (!page || !page->_ui) return;
            // The amount is written before the exchange clip turns the count visible: an exchange
            // worth 5 reads "+5".
            if (page->_ui->TokenCountText && data)
                page->_ui->TokenCountText->SetText("+" + std::to_string(data->GetRepeatExchangeTokenCount()));
            if (page->_ui->PanelAnim) page->_ui->PanelAnim->Play(StateExchange);
        });
        _sequence->AppendInterval(TimeDelayExchange);
        _sequence->AppendCallback([self] {
            ButterflyHatchesPage* page = self.GetLive();
            if (!page) return;
            ButterflyDataMgr* data = Data();
            // The icon's position is recorded before the collect effect starts and before CloseUI
            // begins to take the dialog away.
            if (data && page->_ui && page->_ui->TokenIconGo)
                data->UpdateTokenStartPos(page->_ui->TokenIconGo->Position());
            PfxMgr::PlayTokenCollectPfx(page->_spectacle);
            page->CloseUI();
        });
    } else {
        // Recorded at once as well; the label and the closing follow on the sequence's own time.
        ButterflyHandler::HatchingButterFly(index);
        ShowNewLabel(false);
        _sequence->AppendInterval(TimeDelayEnd0);
        _sequence->AppendCallback([self] {
            if (ButterflyHatchesPage* page = self.GetLive()) page->ShowNewLabel(true);
        });
        // This wait starts after the first one, so the dialog stays open for TimeDelayEnd0 plus
        // TimeDelayEnd1 in all.
        _sequence->AppendInterval(TimeDelayEnd1);
        _sequence->AppendCallback([self] {
            if (ButterflyHatchesPage* page = self.GetLive()) page->CloseUI();
        });
    }
    // Filled after the data has changed, so the stars show the rating that holds after the hatch.
    // The clip reveals the name and stars at 0.9 seconds, well after this.
    if (_info) _info->SetButterFlyInfo(index);
    // Comes after both branches, so the save contains the new butterfly or the exchanged tokens.
    SaveGame();
}

void ButterflyHatchesPage::SaveGame() {
    // The chrysalises are spent and the butterfly or its tokens are the player's: kept even if the game is
    // killed before the next level's end saves.
    if (DataMgr::Inst) DataMgr::Inst->Context().Save->SaveGame();
}

void ButterflyHatchesPage::CloseUI() {
    if (_closing || !IsOpening) return;
    // Set before the base close, so a second call, from the sequence or elsewhere, cannot send the
    // fly-in message again.
    _closing = true;
    GamePage::CloseUI();
    if (_ui && _ui->PanelAnim) _ui->PanelAnim->Play(StateHide);
    // Only a newly won butterfly flies into the scene. For a repeat or an empty draw the dialog
    // just closes.
    if (_butterflyIndex >= 0 && !_isRepeat) {
        // The scene flies the new butterfly in from where the dialog shows it.
        engine::Node* from = _ui && _ui->ButterflyGo ? _ui->ButterflyGo : GetNode();
        Messager::Dispatch<int, engine::Vec3>(MessageCmd::OnCollectButterFly, _butterflyIndex, from->Position());
    }
}

void ButterflyHatchesPage::OutAnimComplete() {
    GamePage::OutAnimComplete();
    // The sequence is dropped here and not in CloseUI, because its own last callback is what
    // usually calls CloseUI.
    engine::Tweens::KillAndReset(_sequence);
    if (!_ui) return;
    if (_ui->PanelAnim) _ui->PanelAnim->SetEnabled(false);
    ShowNode(_ui->CollectGo, false);
    ShowNode(_ui->EffectLightGo, false);
}

// Stacks the dialog's layers: with order 10 the light effects are at 10, the collect canvas at 11
// and the token effects at 12. The canvas needs overrideSorting to have an order of its own, and
// the token effects must stay above it to be seen in front of the icon and count.
void ButterflyHatchesPage::SortingLayer(const std::string& layerName, int order) {
    if (!_ui) return;
    if (_ui->EffectLightUIParticles) _ui->EffectLightUIParticles->SetParticlesOrder(layerName, order);
    if (_ui->chrysail_hetch_lightUIParticles) _ui->chrysail_hetch_lightUIParticles->SetParticlesOrder(layerName, order);
    if (_ui->CollectCanvas) {
        _ui->CollectCanvas->overrideSorting = true;
        _ui->CollectCanvas->sortingLayerName = layerName;
        _ui->CollectCanvas->sortingOrder = order + 1;
    }
    if (_ui->TokenEffect1UIParticles) _ui->TokenEffect1UIParticles->SetParticlesOrder(layerName, order + 2);
    if (_ui->TokenEffect2UIParticles) _ui->TokenEffect2UIParticles->SetParticlesOrder(layerName, order + 2);
}

}  // namespace game
