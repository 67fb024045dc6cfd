/*
 * Runs the game's pages on top of the shared manager base. Create adds the component, publishes it
 * in Inst, binds the canvas and camera, then registers each page with its id, layer and template
 * name. GetAssetPath and Load turn that name into a page root, and CustomDestroy undoes Load by
 * the same path rule: paths starting with "UI" are built in, the others come from bundles and hold
 * a reference. Delayed actions run as routines on this component. The input lock is one counter
 * shared by all callers, so each lock needs its own unlock.
 */
#include "ui/shell/UIMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/ResDefine.h"
#include "core/bundles/ResMgr.h"
#include "engine/assets/Template.h"
#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "journey/pages/JourneyGuidePage.h"
#include "journey/pages/JourneyPage.h"
#include "journey/pages/JourneyPlayPage.h"
#include "meta/pages/AttGuidePage.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/Butterfly1Page.h"
#include "meta/pages/ButterflyCollectionPage.h"
#include "meta/pages/ButterflyHatchGuidePage.h"
#include "meta/pages/ButterflyHatchesPage.h"
#include "meta/pages/ButterflyHelpPage.h"
#include "meta/pages/ButterflySelectPage.h"
#include "meta/pages/ButterflyTokenIntroducePage.h"
#include "meta/pages/ButterflyUpgradeRatingPage.h"
#include "meta/pages/DebugPage.h"
#include "meta/pages/ExtraGuidePage.h"
#include "meta/pages/ExtraInfoPage.h"
#include "meta/pages/FeedbackPage.h"
#include "meta/pages/FireworkGuidePage.h"
#include "meta/pages/FreeCoinsPage.h"
#include "meta/pages/GameDictionaryPage.h"
#include "meta/pages/HintGuidePage.h"
#include "meta/pages/HomeNavigationPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/LoadingInterPage.h"
#include "meta/pages/LoadingPage.h"
#include "meta/pages/LoadingVideoArg.h"
#include "meta/pages/LoadingVideoPage.h"
#include "meta/pages/NewbieGuidePage.h"
#include "meta/pages/PlayAnimGuidePage.h"
#include "meta/pages/PrivacyPolicyPage.h"
#include "meta/pages/PuppyDailyRewardPage.h"
#include "meta/pages/PushGuideIosPage.h"
#include "meta/pages/QuitGamePage.h"
#include "meta/pages/RateUsFeedbackPage.h"
#include "meta/pages/RateUsPage.h"
#include "meta/pages/RewardPage.h"
#include "meta/pages/SettingsPage.h"
#include "meta/pages/ShopVideoPage.h"
#include "meta/pages/ShuffleGuidePage.h"
#include "meta/pages/TopPage.h"
#include "meta/pages/UserSurveyPage.h"
#include "play/main/MainPlayFinishPage.h"
#include "play/main/MainPlayPage.h"
#include "ui/framework/UIDefine.h"
#include "ui/shell/GameUI.h"
#include "ui/shell/UIGenSupports.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIMgr);

namespace {
bool StartsWith(const std::string& s, std::string_view prefix) {
    // A string shorter than the prefix compares unequal, so "U" against "UI" gives false and an
    // empty string does not throw.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// "UI/Loading/Prefab/LoadingUI" -> "LoadingUI": the template root's name.
std::string AssetName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first dot cuts, not the last: "TopUI.a.prefab" gives "TopUI".
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Both parameters are taken by value because the coroutine outlives the call that starts it. A
// reference to the caller's function would dangle once the wait suspends.
engine::Routine WaitThen(float seconds, std::function<void()> then) {
    engine::WaitSeconds wait(seconds);
    co_await wait;
    then();
}
}  // namespace

UIMgr* UIMgr::Create(engine::Node* go) {
    auto* mgr = go->AddComponent<UIMgr>();
    // Set before Init and LoadInfo, so code they reach can already find the manager through Inst.
    Inst = mgr;
    mgr->Init();
    mgr->LoadInfo();
    return mgr;
}

void UIMgr::Init() {
    // Page templates decode as templates from here on, whoever loads them first.
    engine::Template::InstallAssetSupport();
    engine::Scene* scene = GetScene();
    engine::Node* canvasNode = scene ? scene->Find(UICanvasRoot) : nullptr;
    engine::Canvas* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas)
        D::Error("[UIManager] The scene has no root canvas \"{0}\"; pages sit at the scene root", UICanvasRoot);
    // Runs with a null canvas too: a scene without one is logged above but does not stop the
    // setup.
    InitInternal(canvas);
    GenerateBackgroundScale();
    engine::Node* camera = scene ? scene->Find("Main Camera") : nullptr;
    _mainCamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    // Page ids are kept and compared by address, so an id listed here must live as long as the
    // manager.
    _needRemovePages = {&UIType::NewbieGuide};
}

// Takes the larger of the two screen-to-reference ratios over the smaller. With a 1080x1920
// reference and a 1080x2400 screen the ratios are 1 and 1.25, so the scale is 1.25; art already
// fitted by the smaller ratio then reaches the far edges. The result is never below 1, and a zero
// reference or screen size falls back to 1 instead of dividing by zero. The value stays as it is
// until this is called again, so a changed screen size needs a new call.
void UIMgr::GenerateBackgroundScale() {
    engine::Player* player = GetPlayer();
    const engine::Vec2 reference = UIScaler ? UIScaler->referenceResolution : engine::Vec2{1080, 1920};
    const float w = player ? static_cast<float>(player->ScreenWidth()) : reference.x;
    const float h = player ? static_cast<float>(player->ScreenHeight()) : reference.y;
    const float a = reference.x > 0 ? w / reference.x : 1;
    const float b = reference.y > 0 ? h / reference.y : 1;
    const float lo = std::min(a, b);
    const float s = lo > 0 ? std::max(a, b) / lo : 1;
    _backgroundScale = {s, s, s};
}

engine::Camera* UIMgr::MainCamera() const {
    // Looked up through the handle on each call, so a camera destroyed since Init gives null
    // rather than a stale pointer.
    return _mainCamera.GetLive();
}

void UIMgr::LoadInfo() {
    // Most pages are dialogs. The full game screens share Play1, while the top bar and the home
    // navigation sit on PlayOverlay2. The last argument is a bare template name, which
    // GetAssetPath resolves, so it must match the asset's name.
    const UILayer& dialog = UILayer::Dialog;
    AddInfo(UIInfo::Of<BackgroundPage>(UIType::Background, UILayer::Background, "BackgroundUI"));
    AddInfo(UIInfo::Of<LoadingPage>(UIType::Loading, UILayer::Play2, "LoadingUI"));
    AddInfo(UIInfo::Of<TopPage>(UIType::Top, UILayer::PlayOverlay2, "TopUI"));
    AddInfo(UIInfo::Of<HomePage>(UIType::Home, UILayer::Play1, "HomeUI"));
    AddInfo(UIInfo::Of<QuitGamePage>(UIType::Quit, dialog, "QuitGameUI"));
    AddInfo(UIInfo::Of<MainPlayPage>(UIType::MainPlay, UILayer::Play1, "MainPlayUI"));
    AddInfo(UIInfo::Of<SettingsPage>(UIType::Settings, dialog, "SettingsUI"));
    AddInfo(UIInfo::Of<GameDictionaryPage>(UIType::GameDictionary, dialog, "GameDictionaryUI"));
    AddInfo(UIInfo::Of<ExtraInfoPage>(UIType::ExtraInfo, dialog, "ExtraInfoUI"));
    AddInfo(UIInfo::Of<MainPlayFinishPage>(UIType::MainPlayFinish, UILayer::Play1, "MainPlayFinishUI"));
    AddInfo(UIInfo::Of<ExtraGuidePage>(UIType::ExtraGuide, dialog, "ExtraGuideUI"));
    AddInfo(UIInfo::Of<NewbieGuidePage>(UIType::NewbieGuide, dialog, "NewbieGuideUI"));
    AddInfo(UIInfo::Of<HintGuidePage>(UIType::HintGuide, dialog, "HintGuideUI"));
    AddInfo(UIInfo::Of<FireworkGuidePage>(UIType::FireworkGuide, dialog, "FireworkGuideUI"));
    AddInfo(UIInfo::Of<RateUsPage>(UIType::RateUs, dialog, "RateUsUI"));
    AddInfo(UIInfo::Of<PrivacyPolicyPage>(UIType::PrivacyPolicy, dialog, "PrivacyPolicyUI"));
    AddInfo(UIInfo::Of<RewardPage>(UIType::Reward, dialog, "RewardUI"));
    AddInfo(UIInfo::Of<LoadingVideoPage>(UIType::LoadingVideo, dialog, "LoadingVideoUI"));
    AddInfo(UIInfo::Of<DebugPage>(UIType::Debug, dialog, "DebugUI"));
    AddInfo(UIInfo::Of<FreeCoinsPage>(UIType::FreeCoins, dialog, "FreeCoinsUI"));
    AddInfo(UIInfo::Of<LoadingInterPage>(UIType::LoadingInter, dialog, "LoadingInterUI"));
    AddInfo(UIInfo::Of<PushGuideIosPage>(UIType::PushGuideIos, dialog, "PushGuideIosUI"));
    AddInfo(UIInfo::Of<FeedbackPage>(UIType::Feedback, dialog, "FeedbackUI"));
    AddInfo(UIInfo::Of<PlayAnimGuidePage>(UIType::PlayAnimGuide, dialog, "PlayAnimGuideUI"));
    AddInfo(UIInfo::Of<RateUsFeedbackPage>(UIType::RateUsFeedback, dialog, "RateUsFeedbackUI"));
    AddInfo(UIInfo::Of<AttGuidePage>(UIType::AttGuide, dialog, "AttGuideUI"));
    AddInfo(UIInfo::Of<ShuffleGuidePage>(UIType::ShuffleGuide, dialog, "ShuffleGuideUI"));
    AddInfo(UIInfo::Of<PuppyDailyRewardPage>(UIType::PuppyDailyReward, dialog, "PuppyDailyRewardUI"));
    AddInfo(UIInfo::Of<UserSurveyPage>(UIType::UserSurvey, dialog, "UserSurveyUI"));
    AddInfo(UIInfo::Of<ShopVideoPage>(UIType::ShopVideo, dialog, "ShopVideoUI"));
    AddInfo(UIInfo::Of<Butterfly1Page>(UIType::Butterfly1, dialog, "Butterfly1UI"));
    AddInfo(UIInfo::Of<ButterflyCollectionPage>(UIType::ButterflyCollection, dialog, "ButterflyCollectionUI"));
    AddInfo(UIInfo::Of<ButterflyHatchesPage>(UIType::ButterflyHatches, dialog, "ButterflyHatchesUI"));
    AddInfo(UIInfo::Of<ButterflyHatchGuidePage>(UIType::ButterflyHatchGuide, dialog, "ButterflyHatchGuideUI"));
    AddInfo(UIInfo::Of<ButterflyHelpPage>(UIType::ButterflyHelp, dialog, "ButterflyHelpUI"));
    AddInfo(UIInfo::Of<ButterflySelectPage>(UIType::ButterflySelect, dialog, "ButterflySelectUI"));
    AddInfo(
        UIInfo::Of<ButterflyTokenIntroducePage>(UIType::ButterflyTokenIntroduce, dialog, "ButterflyTokenIntroduceUI"));
    AddInfo(UIInfo::Of<ButterflyUpgradeRatingPage>(UIType::ButterflyUpgradeRating, dialog, "ButterflyUpgradeRatingUI"));
    AddInfo(UIInfo::Of<JourneyPlayPage>(UIType::JourneyPlay, UILayer::Play1, "JourneyPlayUI"));
    AddInfo(UIInfo::Of<JourneyPage>(UIType::Journey, UILayer::Play1, "JourneyUI"));
    AddInfo(UIInfo::Of<HomeNavigationPage>(UIType::HomeNavigation, UILayer::PlayOverlay2, "HomeNavigationUI"));
    AddInfo(UIInfo::Of<JourneyGuidePage>(UIType::JourneyGuide, dialog, "JourneyGuideUI"));
}

void UIMgr::Release() {
    // Inst is still set while the pages are torn down, so code running there can reach the
    // manager.
    ReleaseInternal();
    if (Inst == this) Inst = nullptr;
    Destroy();
}

void UIMgr::OnDestroy() {
    AbstractUIManager::OnDestroy();
    // Covers a destruction that did not come through Release. The comparison matters when a new
    // manager was created before the old one is destroyed: without it the old one would clear the
    // new one's Inst.
    if (Inst == this) Inst = nullptr;
}

const std::vector<std::pair<std::string, std::string>>& UIMgr::GenSupports() {
    // Built on the first call and shared afterwards, in the order of kUIGenSupports. The kind is
    // the key, not the suffix: Text and RichText both map to "Text", ClipAnimation and Animator
    // both to "Anim".
    static const std::vector<std::pair<std::string, std::string>> table = [] {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : kUIGenSupports) rows.emplace_back(row.Kind, row.Suffix);
        return rows;
    }();
    return table;
}

// ---- the input lock ----

void UIMgr::SetInputActive(bool flag) {
    // The counter is locks minus unlocks. From 0, two locks make it 2 with input off; the first
    // unlock makes it 1 and input stays off, the second makes it 0 and turns input on.
    if (flag) {
        --_inputFlagCount;
        if (_inputFlagCount <= 0) AbstractUIManager::SetInputActive(true);
    } else {
        // More unlocks than locks before: this lock only pays one back.
        if (_inputFlagCount >= 0) AbstractUIManager::SetInputActive(false);
        // After one unlock too many the counter is -1. The next lock brings it to 0 and leaves
        // input on, and only the lock after that turns input off.
        ++_inputFlagCount;
    }
}

bool UIMgr::InputEnabled() const {
    // Asks the event system itself rather than the counter, and gives false when there is none.
    return EventSystem && EventSystem->Enabled();
}

void UIMgr::DelaySetInputActive(bool flag, float time, std::function<void()> callback) {
    StartRoutine(WaitThen(time, [this, flag, callback = std::move(callback)] {
        // The flag changes before the callback runs, so the callback sees the new input state and
        // may take a lock of its own. If the manager dies during the wait, neither step happens.
        SetInputActive(flag);
        if (callback) callback();
    }));
}

// ---- pages ----

std::string UIMgr::GetAssetPath(const std::string& assetName) {
    return ResDefine::UIAssets(assetName);
}

void UIMgr::OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg) {
    AbstractUIManager::OpenPage(type, BaseUIPolicy::Default, std::move(arg));
}

// Finds a page root in one of three places: a node already placed under the scene's canvas, the
// built-in resources, or a bundle. The first two are tried only for paths starting with "UI". Each
// failure is logged and gives null.
engine::Node* UIMgr::Load(const std::string& path, engine::Node* parent) {
    if (path.empty()) {
        D::Error("[UIManager] Page asset path is empty");
        return nullptr;
    }
    const std::string name = AssetName(path);
    engine::Node* root = nullptr;
    if (StartsWith(path, "UI")) {
        // The loading view placed in the start scene becomes the loading page.
        engine::Scene* scene = GetScene();
        // For "UI/Loading/Prefab/LoadingUI" this looks for "Canvas/LoadingUI". The placed node is
        // moved, not cloned, so it cannot be found here a second time once it has left the canvas
        // root.
        if (engine::Node* placed = scene ? scene->Find(std::string(UICanvasRoot) + "/" + name) : nullptr) {
            placed->SetParent(parent, false);
            root = placed;
        } else if (ResMgr::LoadAsset(path)) {
            root = ResMgr::LoadInstance(path, parent);
            if (!root) D::Error("[UIManager] Page template cannot be built, {0}", path);
            return root;
        } else {
            // The built-in resources say nothing of a missing one.
            D::Error("[UIManager] Page template cannot be loaded, {0}", path);
            return nullptr;
        }
    } else {
        auto tmpl = AssetBundleMgr::LoadBundle<engine::Template>(path);
        if (!tmpl) {
            D::Error("[UIManager] Page template cannot be loaded, {0}", path);
            return nullptr;
        }
        root = tmpl->Instantiate(parent);
        if (!root) {
            D::Error("[UIManager] Page template cannot be built, {0}", path);
            // The bundle did load, so the reference LoadBundle took is given back before null is
            // returned.
            AssetBundleMgr::UnloadAbAndAssets(path);
            return nullptr;
        }
    }
    if (!root->GetComponent<BaseUI>()) {
        // A template without its binding still gets the base references.
        engine::Log::Warning("[UIManager] Page template has no binding: " + path);
        root->AddComponent<GameUI>()->Create();
    }
    return root;
}

// The instance is destroyed before its bundle is released, since it uses the bundle's assets. The
// path is worked out again from the page's info, so GetAssetPath must give the same answer as when
// the page was loaded. Built-in pages took no bundle reference and skip the release.
void UIMgr::CustomDestroy(BasePage* page, const UIInfo& info) {
    page->GetNode()->Destroy();
    const std::string path = GetAssetPath(info.BaseUI);
    if (!StartsWith(path, "UI")) AssetBundleMgr::UnloadAbAndAssets(path);
}

MainPlayPage* UIMgr::GetMainPlayPage() {
    return GetPage<MainPlayPage>(UIType::MainPlay);
}
JourneyPlayPage* UIMgr::GetJourneyPlayPage() {
    return GetPage<JourneyPlayPage>(UIType::JourneyPlay);
}
TopPage* UIMgr::GetTopPage() {
    return GetPage<TopPage>(UIType::Top, true);
}
BackgroundPage* UIMgr::GetBackgroundPage() {
    return GetPage<BackgroundPage>(UIType::Background, true);
}

engine::Node* UIMgr::GetLayerTransform(const BaseUILayer& layer) {
    return AddLayer(layer);
}

void UIMgr::DelayOpenPage(const BaseUIType& type, float delay, std::function<void()> callback) {
    // Only the address is kept over the wait, so `type` must outlive the delay, as the ids in
    // UIType do; a temporary would dangle.
    const BaseUIType* id = &type;
    StartRoutine(WaitThen(delay, [this, id, callback = std::move(callback)] {
        // Runs before the page opens, so it can prepare what the page will read. The page itself
        // gets no argument.
        if (callback) callback();
        OpenPage(*id);
    }));
}

void UIMgr::ShowReward(std::shared_ptr<LoadingVideoArg> arg) {
    OpenPage(UIType::Reward, std::move(arg));
}

void UIMgr::ShowLoadingVideo(std::shared_ptr<LoadingVideoArg> arg, float delay) {
    // Without a delay the page is requested within this call, not by a routine.
    if (delay <= 0) {
        OpenPage(UIType::LoadingVideo, std::move(arg));
        return;
    }
    // The closure shares ownership of the argument, so it stays alive until the page opens.
    StartRoutine(WaitThen(delay, [this, arg = std::move(arg)]() mutable { OpenPage(UIType::LoadingVideo, arg); }));
}

void UIMgr::RemoveUnUsePage() {
    // The overload for a single id is the base class's, made visible by the using declaration in
    // the class.
    for (const BaseUIType* type : _needRemovePages) RemovePage(*type);
}

void UIMgr::RemovePage(const std::vector<const BaseUIType*>& keep) {
    // Goes first because removal is refused for a page that is still queued.
    InfoQueueClear();
    for (BasePage* page : CreatedPages()) {
        const BaseUIType& type = *page->BaseUIType;
        // `keep` protects closed pages only: an open page listed there is closed all the same. The
        // search compares addresses, so `keep` must hold the ids themselves, not copies.
        if (page->IsOpening)
            ClosePage(type, true, false);
        else if (std::find(keep.begin(), keep.end(), &type) == keep.end())
            AbstractUIManager::RemovePage(type);
    }
}

bool UIMgr::OpenPageQueueOnlyOne(const BaseUIType& type, std::shared_ptr<PageArg> arg) {
    const UIInfo* info = FindInfo(type);
    // An unregistered id has no info and skips this test, so the request goes on to the base
    // class. True therefore means the request was handed over, not that the page is showing.
    if (info && InfoQueueContains(*info)) return false;
    AbstractUIManager::OpenPage(type, BaseUIPolicy::Queue, std::move(arg));
    return true;
}

}  // namespace game
