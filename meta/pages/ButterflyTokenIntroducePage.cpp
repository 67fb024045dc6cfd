/*
 * Plays the token guide as a timed show. Prepare resets the sample butterfly to two stars, starts
 * the content animation and locks the button, then runs a sequence that adds the third star and
 * later unlocks the button. Clear kills that sequence, since a backdrop tap can close the page
 * before it ends. The animation states for the sample and the panel are built here in code and
 * loaded only into animators that have none of their own.
 */
#include "meta/pages/ButterflyTokenIntroducePage.h"

#include <nlohmann/json.hpp>

#include "core/LocaleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "ui/bindings/ButterflyTokenIntroduceUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyTokenIntroduceIcon);
ENGINE_REGISTER_COMPONENT(ButterflyTokenIntroducePage);

namespace {
// The sample butterfly floats; gaining its star it leaps and settles.
constexpr const char* IconStates = R"json({"default":"ButterFlyTokenDesIconIdle","clips":[
{"name":"idle","length":2.4,"loop":true,"tracks":[
 {"path":"DemoIcon","property":"localPosition.y","keys":[[0,40],[1.2,48],[2.4,40]]}]},
{"name":"collect","length":0.8,"tracks":[
 {"path":"DemoIcon","property":"localScale.x","keys":[[0,1],[0.25,1.2],[0.8,1]]},
 {"path":"DemoIcon","property":"localScale.y","keys":[[0,1],[0.25,1.2],[0.8,1]]},
 {"path":"DemoToken","property":"localScale.x","keys":[[0,1],[0.3,0],[0.8,0]]},
 {"path":"DemoToken","property":"localScale.y","keys":[[0,1],[0.3,0],[0.8,0]]}]}],
"states":[{"name":"ButterFlyTokenDesIconIdle","clip":"idle","loop":true},
 {"name":"ButterFlyTokenDesIconCollection","clip":"collect","next":"ButterFlyTokenDesIconIdle"}]})json";

// The panel rises in and the four steps follow one after another, all settled within 1.2 s.
nlohmann::json ContentStates() {
    nlohmann::json tracks = nlohmann::json::array();
    // Keeps a node at scale 0 until the given time, overshoots to 1.06 after 0.2 s and rests at 1
    // after 0.3 s. With a start of 0.5 the keys fall at 0.5, 0.7 and 0.8.
    auto pop = [&tracks](const std::string& path, float at) {
        for (const char* axis : {"localScale.x", "localScale.y"})
            tracks.push_back({{"path", path},
                              {"property", axis},
                              {"keys", {{0, 0.0}, {at, 0.0}, {at + 0.2f, 1.06}, {at + 0.3f, 1.0}}}});
    };
    // The panel grows from 0.86 past 1.03 to rest at 0.4 s, so the first step, starting at 0.3 s,
    // overlaps its end.
    for (const char* axis : {"localScale.x", "localScale.y"})
        tracks.push_back({{"path", "Panel"}, {"property", axis}, {"keys", {{0, 0.86}, {0.24, 1.03}, {0.4, 1.0}}}});
    tracks.push_back({{"path", ""}, {"property", "alpha"}, {"keys", {{0, 0.0}, {0.2, 1.0}}}});
    // Steps start at 0.3, 0.5, 0.7 and 0.9 s. The last settles at 1.2 s, exactly the clip's
    // length, so a further step or a wider gap needs a longer clip.
    for (int i = 1; i <= 4; ++i) pop("Panel/Step" + std::to_string(i), 0.3f + 0.2f * static_cast<float>(i - 1));
    return {{"default", ButterflyTokenIntroducePage::AniName},
            {"clips", {{{"name", "show"}, {"length", 1.2}, {"tracks", tracks}}}},
            {"states", {{{"name", ButterflyTokenIntroducePage::AniName}, {"clip", "show"}}}}};
}
}  // namespace

// Each lookup fills only what is still empty, so references set beforehand are kept. A child that
// is not found leaves its field empty, and the other methods check for that.
void ButterflyTokenIntroduceIcon::Awake() {
    engine::Node* root = GetNode();
    if (!AnimatorIcon) AnimatorIcon = root->GetComponent<engine::Animator>();
    if (!Icon)
        if (engine::Node* icon = root->FindChild("DemoIcon")) Icon = icon->GetOrAddComponent<ButterflyIcon>();
    if (!TextName)
        if (engine::Node* name = root->FindChild("DemoName")) TextName = name->GetComponent<engine::Text>();
    // Stars are collected in child order, and that order carries meaning: the first two are the
    // ones already owned and the third is the one gained.
    if (StarRatings.empty())
        if (engine::Node* stars = root->FindChild("DemoStars"))
            for (size_t i = 0; i < stars->ChildCount(); ++i) {
                auto* star = stars->Child(i)->GetOrAddComponent<ButterflyStarRating>();
                if (!star->ObjStar) star->ObjStar = stars->Child(i)->FindChild("ObjStar");
                StarRatings.push_back(star);
            }
    if (AnimatorIcon && AnimatorIcon->states.empty()) AnimatorIcon->LoadJson(nlohmann::json::parse(IconStates));
}

// Puts the sample back to its starting state, two stars lit and the idle clip playing, which also
// undoes the third star gained in an earlier opening.
void ButterflyTokenIntroduceIcon::SetInfo(int butterflyIndex) {
    _butterflyIndex = butterflyIndex;
    _rating = 2;
    if (Icon) Icon->SetButterFlyIcon(butterflyIndex, ButterflyHandler::IsHatchedButterFly(butterflyIndex));
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (TextName && data) TextName->SetText(LocaleMgr::TranslateFromLocaleKey(data->GetButterflyName(butterflyIndex)));
    if (AnimatorIcon) AnimatorIcon->Play(IdleAniName);
    for (size_t k = 0; k < StarRatings.size(); ++k) StarRatings[k]->SetStarRating(static_cast<int>(k) < _rating);
}

void ButterflyTokenIntroduceIcon::UpgradeStarRating() {
    _rating = 3;
    // Indexes 0 and 1 are lit and the third is set dark first, so its collect animation starts
    // from an unlit star.
    for (size_t k = 0; k < StarRatings.size(); ++k) StarRatings[k]->SetStarRating(k < 2);
    if (StarRatings.size() > 2) StarRatings[2]->PlayCollectStarAni();
    // With the states defined above, the collect clip lasts 0.8 s and then returns to idle by
    // itself, so it ends before the button unlocks 1.2 s after this call.
    if (AnimatorIcon) AnimatorIcon->Play(CollectionAniName);
}

void ButterflyTokenIntroducePage::Init() {
    GamePage::Init();
    // Its content plays the token guide's animator, not the page clips: no show animation of its own.
    IsShowAnim = false;
    ClickBlankClose = true;
    _ui = dynamic_cast<ButterflyTokenIntroduceUI*>(BaseUI);
    if (!_ui) return;
    // The component goes on the parent of the demo icon because its Awake looks up the icon, name
    // and stars from its own node.
    if (engine::Node* demo = _ui->DemoIconGo ? _ui->DemoIconGo->Parent() : nullptr)
        _icon = demo->GetOrAddComponent<ButterflyTokenIntroduceIcon>();
    if (_ui->ContentAnim && _ui->ContentAnim->states.empty()) _ui->ContentAnim->LoadJson(ContentStates());
    engine::Handle<ButterflyTokenIntroducePage> self(this);
    ButtonExtension::AddListener(_ui->BtnUIButton, [self] {
        if (ButterflyTokenIntroducePage* page = self.GetLive()) page->CloseUI();
    });
}

void ButterflyTokenIntroducePage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Butterlfy_TokenGuide_Title");
    if (_ui->StepText1Text) _ui->StepText1Text->Lang("Butterfly_TokenGuide_Content_1");
    if (_ui->StepText2Text) _ui->StepText2Text->Lang("Butterfly_TokenGuide_Content_2");
    if (_ui->StepText3Text) _ui->StepText3Text->Lang("Butterfly_TokenGuide_Content_3");
    if (_ui->StepText4Text) _ui->StepText4Text->Lang("Butterfly_TokenGuide_Content_4");
    if (_ui->BtnTextText) _ui->BtnTextText->Lang("Butterfly_BasicGuide_Btn");
}

void ButterflyTokenIntroducePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // Clear uses this scene again, so it is fixed at opening, with the first scene standing in
    // when there is no data or None is selected.
    _spectacle =
        data && data->SelectSpectacle != ButterFlySpectacle::None ? data->SelectSpectacle : ButterFlySpectacle::First;
    if (_icon) {
        // Clear hides the sample, so it must be switched on again before SetInfo starts its idle
        // clip.
        _icon->GetNode()->SetActive(true);
        _icon->SetInfo(ButterflyIndex);
    }
    if (_gameUI && _gameUI->BlurBgCanvasGroup) {
        SetBlurBgState(true);
        _gameUI->BlurBgCanvasGroup->alpha = 0;
        engine::UiTweens::Fade(_gameUI->BlurBgCanvasGroup, 1, BlurTime)->SetTarget(this);
    }
    if (_ui && _ui->ContentAnim) _ui->ContentAnim->Play(AniName, 0);
    // Locked until the sequence's last callback, 2.6 + 1.2 = 3.8 s after opening.
    if (_ui && _ui->BtnUIButton) _ui->BtnUIButton->SetInteractable(false);
    // A sequence left from an earlier opening is killed first, so that its callbacks cannot add
    // the star or unlock the button too early in this one.
    engine::Tweens::KillAndReset(_sequence);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetTarget(this);
    engine::Handle<ButterflyTokenIntroducePage> self(this);
    sequence->AppendInterval(TimeDelay);
    // Both callbacks reach the page through a handle, so they do nothing if it is destroyed while
    // the sequence still runs.
    sequence->AppendCallback([self] {
        if (ButterflyTokenIntroducePage* page = self.GetLive(); page && page->_icon) page->_icon->UpgradeStarRating();
    });
    sequence->AppendInterval(TimeDelay2);
    sequence->AppendCallback([self] {
        ButterflyTokenIntroducePage* page = self.GetLive();
        if (page && page->_ui && page->_ui->BtnUIButton) page->_ui->BtnUIButton->SetInteractable(true);
    });
    // Kept so that Clear, or the next Prepare, can stop it.
    _sequence = sequence;
}

void ButterflyTokenIntroducePage::Clear() {
    GamePage::Clear();
    // Without this, closing before 3.8 s would leave the star and button callbacks to fire on a
    // closed page.
    engine::Tweens::KillAndReset(_sequence);
    // Recalculates for the scene noted in Prepare, not for whatever is selected by now.
    ButterflyHandler::CalculationChrysalisProgress(_spectacle);
    if (_icon) _icon->GetNode()->SetActive(false);
}

}  // namespace game
