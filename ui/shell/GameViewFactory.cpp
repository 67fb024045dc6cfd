/*
 * Maps a fixed set of prefab paths to view templates and ready instances, so callers can ask by
 * method instead of by path. Calls that return a template go through Create to the bundle manager,
 * and the matching Unload calls hand the same path back. Calls that take a parent go through
 * CreateInstance, which loads the template and clones it in one step. Nothing is remembered here:
 * callers keep the template pointer and must pair their own loads and unloads.
 */
#include "ui/shell/GameViewFactory.h"

#include "core/D.h"
#include "core/bundles/AssetBundleMgr.h"
#include "play/views/LineView.h"

namespace game {

namespace {
constexpr const char* WordView = "Local/UI/MainPlay/Prefab/WordView.prefab";
constexpr const char* JourneyWordView = "Local/UI/JourneyPlay/Prefab/JourneyWordView.prefab";
constexpr const char* JourneyTipView = "Local/UI/JourneyPlay/Prefab/JourneyTipView.prefab";
constexpr const char* LetterView = "Local/UI/CommonPlay/Prefab/LetterView.prefab";
// A constant called plain LineView would clash with the component class of that name, which
// CreateLineViewHighLight looks up on its new node.
constexpr const char* LineViewPath = "Local/UI/CommonPlay/Prefab/LineView.prefab";
constexpr const char* LineViewHighLight = "Local/UI/CommonPlay/Prefab/LineViewHighLight.prefab";
constexpr const char* ExtraInfoItem = "Local/UI/ExtraInfo/Prefab/ExtraInfoItem.prefab";
constexpr const char* ExtraInfoRowItem = "Local/UI/ExtraInfo/Prefab/ExtraInfoRowItem.prefab";
constexpr const char* BoxItem = "Local/UI/CommonPlay/Prefab/BoxItem.prefab";
constexpr const char* EmptyEntrance = "Local/UI/Common/Prefab/EmptyEntrance.prefab";
constexpr const char* DictionaryItem = "Local/UI/GameDictionary/Prefab/DictionaryItem.prefab";
constexpr const char* WordExplanation = "Local/UI/GameDictionary/Prefab/WordExplanation.prefab";
constexpr const char* ButterflyFly = "Local/UI/CommonButterfly/Prefab/ButterflyFly.prefab";
// Shares its file name with the finish entrance below. Only the folder tells the two apart, so the
// whole path is the key, not the file name.
constexpr const char* HomeButterflyEntrance = "Local/UI/Home/Prefab/ButterflyEntrance.prefab";
constexpr const char* FinishButterflyEntrance = "Local/UI/MainPlayFinish/Prefab/ButterflyEntrance.prefab";
constexpr const char* JourneyStartCellView = "Local/UI/Journey/Prefab/JourneyStartCellView.prefab";
constexpr const char* JourneyMidCellView = "Local/UI/Journey/Prefab/JourneyMidCellView.prefab";
constexpr const char* JourneyEndCellView = "Local/UI/Journey/Prefab/JourneyEndCellView.prefab";
}  // namespace

std::shared_ptr<engine::Template> GameViewFactory::Create(const std::string& path) {
    return AssetBundleMgr::LoadBundle<engine::Template>(path);
}

// The path is the key for loading and for release, so this needs the very string that was given to
// Create.
void GameViewFactory::Unload(const std::string& path) {
    AssetBundleMgr::UnloadAbAndAssets(path);
}

engine::Node* GameViewFactory::CreateInstance(const std::string& path, engine::Node* parent) {
    auto tmpl = Create(path);
    // A null parent counts as a failure, like a template that did not load: both give null and one
    // log line, and Instantiate is not tried.
    engine::Node* node = tmpl && parent ? tmpl->Instantiate(parent) : nullptr;
    if (!node) D::Error("[GameViewFactory] cannot make a view of {0}", path);
    return node;
}

std::shared_ptr<engine::Template> GameViewFactory::CreateWordView() {
    return Create(WordView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateJourneyWordView() {
    return Create(JourneyWordView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateJourneyTipView() {
    return Create(JourneyTipView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateLetterView() {
    return Create(LetterView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateLineView() {
    return Create(LineViewPath);
}
LineView* GameViewFactory::CreateLineViewHighLight(engine::Node* parent) {
    engine::Node* node = CreateInstance(LineViewHighLight, parent);
    // CreateInstance has logged this failure already, so nothing is added here.
    if (!node) return nullptr;
    auto* line = node->GetComponent<LineView>();
    if (!line) {
        D::Error("[GameViewFactory] {0} has no line view", LineViewHighLight);
        // The caller gets only a LineView pointer, so it could not remove a clone that lacks the
        // component. Destroying the node keeps a stray object from staying under the parent.
        // `line` is null here, so the caller sees the same result as for a failed clone.
        node->Destroy();
    }
    return line;
}
std::shared_ptr<engine::Template> GameViewFactory::CreateExtraInfo() {
    return Create(ExtraInfoItem);
}
// The path constants are visible only in this source file, so a named method spares callers from
// spelling the path. Call it once for each CreateExtraInfo.
void GameViewFactory::UnloadExtraInfo() {
    Unload(ExtraInfoItem);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateExtraRowInfo() {
    return Create(ExtraInfoRowItem);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateBoxItem() {
    return Create(BoxItem);
}
engine::Node* GameViewFactory::CreateEmptyEntrance(engine::Node* parent) {
    return CreateInstance(EmptyEntrance, parent);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateDictionaryItem() {
    return Create(DictionaryItem);
}
void GameViewFactory::UnloadDictionaryItem() {
    Unload(DictionaryItem);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateExplanationItem() {
    return Create(WordExplanation);
}
void GameViewFactory::UnloadExplanationItem() {
    Unload(WordExplanation);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateButterflyFly() {
    return Create(ButterflyFly);
}
void GameViewFactory::UnloadButterflyFly() {
    Unload(ButterflyFly);
}
engine::Node* GameViewFactory::CreatButterflyHomeEntrance(engine::Node* parent) {
    return CreateInstance(HomeButterflyEntrance, parent);
}
engine::Node* GameViewFactory::CreatButterflyFinishEntrance(engine::Node* parent) {
    return CreateInstance(FinishButterflyEntrance, parent);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateJourneyStartCellView() {
    return Create(JourneyStartCellView);
}
void GameViewFactory::UnloadJourneyStartCellView() {
    Unload(JourneyStartCellView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateJourneyMidCellView() {
    return Create(JourneyMidCellView);
}
void GameViewFactory::UnloadJourneyMidCellView() {
    Unload(JourneyMidCellView);
}
std::shared_ptr<engine::Template> GameViewFactory::CreateJourneyEndCellView() {
    return Create(JourneyEndCellView);
}
void GameViewFactory::UnloadJourneyEndCellView() {
    Unload(JourneyEndCellView);
}

}  // namespace game
