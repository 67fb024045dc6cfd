/*
 * Shows the words of the current level with their definitions and plays a word aloud on request.
 * Prepare picks the play data the words come from and starts the lookup, and
 * RequestWordDataCallBack fills the content once the definitions are there. AddEvent connects the
 * page to messages that carry the word in view, speak clicks and speech results. Speech requests
 * are tracked per word in a map, which the clicks, the results, the title change and the per-frame
 * timeout all share.
 */
#include "meta/pages/GameDictionaryPage.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "engine/net/Reachability.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "meta/dictionary/DictionaryContent.h"
#include "meta/dictionary/DictionaryLoopView.h"
#include "meta/dictionary/GameDictionaryArg.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "ui/bindings/GameDictionaryUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameDictionaryPage);

namespace {
// Null until DataMgr and its dictionary part exist, so each caller tests the result.
GameDictionaryDataMgr* Data() {
    return DataMgr::Inst ? DataMgr::Inst->GameDictionaryDataMgr.get() : nullptr;
}

void Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void GameDictionaryPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<GameDictionaryUI*>(BaseUI);
    if (_ui && _ui->DictionaryContentGo) {
        _dictionaryContent = _ui->DictionaryContentGo->GetOrAddComponent<DictionaryContent>();
        _dictionaryContent->Init();
    }
}

void GameDictionaryPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    auto* dictionaryArg = dynamic_cast<GameDictionaryArg*>(arg.get());
    _isPlayFinish = dictionaryArg && dictionaryArg->IsFinishPage;
    _playDateMgr = nullptr;
    if (DataMgr::Inst) {
        // Only the JourneyPlay screen selects the journey's data; any other screen, or no
        // CommonDataMgr, falls back to the main play data.
        const bool journey =
            DataMgr::Inst->CommonDataMgr && DataMgr::Inst->CommonDataMgr->CurrentGameScr == GameScr::JourneyPlay;
        _playDateMgr = journey ? static_cast<PlayDataMgr*>(DataMgr::Inst->JourneyDataMgr.get())
                               : static_cast<PlayDataMgr*>(DataMgr::Inst->MainPlayDataMgr.get());
    }
    // Must come before UpdateDictionary below, which may set the flag again within this same call.
    _closeOnUpdate = false;
    if (_dictionaryContent) _dictionaryContent->Prepare(_playDateMgr);
    GameDictionaryHandler::RequestDictionaryBundle();
    GameDictionaryDataMgr* data = Data();
    UpdateTitleInfo(data ? data->CurWord : std::string());
    UpdateDictionary(data ? data->CurLevelName : std::string());
}

void GameDictionaryPage::AddEvent() {
    GamePage::AddEvent();
    if (_ui) ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { SafeCloseUI(); });
    Messager::Add(MessageCmd::RefreshDicTop, this, &GameDictionaryPage::UpdateTitleInfo);
    Messager::Add(MessageCmd::ClickSpeak, this, &GameDictionaryPage::OnClickSpeak);
    Messager::Add(MessageCmd::LoadSpeechSuccess, this, &GameDictionaryPage::OnLoadSpeechSuccess);
    Messager::Add(MessageCmd::LoadSpeechFail, this, &GameDictionaryPage::OnLoadSpeechFail);
    // A pager filled during Prepare told its first word before anyone listened.
    if (_dictionaryContent && !_dictionaryContent->IsLoading() && _dictionaryContent->loopView &&
        _dictionaryContent->loopView->IsInit()) {
        const auto& words = _dictionaryContent->FinishWords();
        // The index is checked against the word list before use, as the pager and the list are
        // separate objects; out of range leaves the title that Prepare set.
        const int index = _dictionaryContent->loopView->IndexOfMoveTo();
        if (index >= 0 && index < static_cast<int>(words.size())) UpdateTitleInfo(words[static_cast<size_t>(index)]);
    }
}

void GameDictionaryPage::RemoveEvent() {
    Messager::Remove(MessageCmd::RefreshDicTop, this, &GameDictionaryPage::UpdateTitleInfo);
    Messager::Remove(MessageCmd::ClickSpeak, this, &GameDictionaryPage::OnClickSpeak);
    Messager::Remove(MessageCmd::LoadSpeechSuccess, this, &GameDictionaryPage::OnLoadSpeechSuccess);
    Messager::Remove(MessageCmd::LoadSpeechFail, this, &GameDictionaryPage::OnLoadSpeechFail);
    // With the map emptied as well, a speech request from this showing cannot raise a toast or
    // play a clip after the page is opened again.
    TextToSpeechMgr::ClearSpeech();
    _loadingSpeechInfos.clear();
    if (_ui) ButtonExtension::RemoveAllListeners(_ui->CloseBtnUIButton);
    GamePage::RemoveEvent();
}

void GameDictionaryPage::OnUpdate() {
    GamePage::OnUpdate();
    if (_closeOnUpdate) {
        // Lowered before closing, so one failed lookup asks for one close.
        _closeOnUpdate = false;
        SafeCloseUI();
        return;
    }
    ProcessLoadingSpeech();
}

void GameDictionaryPage::Clear() {
    GamePage::Clear();
    if (_dictionaryContent) _dictionaryContent->Clear();
}

void GameDictionaryPage::UpdateDictionary(const std::string& levelName) {
    if (_dictionaryContent) _dictionaryContent->ResetDictionaryContent();
    GameDictionaryDataMgr* data = Data();
    if (!_playDateMgr || !data) {
        engine::Log::Error("[GameDictionaryPage] UpdateDictionary error");
        // Not while it is still being opened: at the next frame.
        _closeOnUpdate = true;
        return;
    }
    // During play the whole level is asked for at once, so later finds need no second lookup.
    const std::vector<std::string> words = _isPlayFinish ? _playDateMgr->GetFinishWord() : _playDateMgr->GetAllWords();
    // During play the list holds the whole level and can be full with nothing found yet. A level
    // of 8 words with 0 found is caught by the second test, since there would be no page to show.
    if (words.empty() || _playDateMgr->GetFinishWord().empty()) {
        engine::Log::Error("[GameDictionaryPage] UpdateDictionary error");
        // Not while it is still being opened: at the next frame.
        _closeOnUpdate = true;
        return;
    }
    // A lookup for this level is already under way and its callback will fill the content, so no
    // second one is started. An empty loading name means that no lookup is running.
    if (!data->LoadingLevelName.empty() && data->LoadingLevelName == levelName) return;
    // Recorded before the request, because the callback compares this name with the current level
    // and would drop a result that came back at once.
    data->UpdateLoadingLevelName(levelName);
    GameDictionaryHandler::LoadWordDefine(words, [this] { RequestWordDataCallBack(); });
}

void GameDictionaryPage::RequestWordDataCallBack() {
    GameDictionaryDataMgr* data = Data();
    // A result for a level that is no longer current is dropped: with "A" loading and "B" current,
    // nothing is shown.
    if (!data || data->LoadingLevelName != data->CurLevelName) return;
    data->UpdateLoadingLevelName("");
    data->UpdateRequestState(false);
    if (_dictionaryContent) _dictionaryContent->UpdateDictionaryContent();
}

void GameDictionaryPage::UpdateTitleInfo(std::string word) {
    if (_ui && _ui->TitleText) {
        // Switched off so that the word is drawn as it is, without markup being interpreted.
        _ui->TitleText->supportRichText = false;
        _ui->TitleText->SetText(word);
    }
    _word = std::move(word);
    // A new title ends every pending wait, so a word the player has paged away from neither plays
    // late nor raises the timeout toast.
    for (auto& [w, info] : _loadingSpeechInfos) info.IsLoading = false;
}

void GameDictionaryPage::OnClickSpeak(std::string word) {
    // The first click on a word creates its entry; a repeated click reuses it and restarts the
    // wait. Both fields are set before LoadSpeech, so a result that arrives during that call still
    // finds the entry loading.
    LoadingSpeechInfo& info = _loadingSpeechInfos[word];
    info.TimeOfClickSpeak = engine::Time::RealtimeSinceStartup();
    info.IsLoading = true;
    TextToSpeechMgr::LoadSpeech(word);
}

void GameDictionaryPage::ProcessLoadingSpeech() {
    // Checking the title word alone is enough, since UpdateTitleInfo ends the waits of the others.
    auto it = _loadingSpeechInfos.find(_word);
    if (it == _loadingSpeechInfos.end() || !it->second.IsLoading) return;
    // Uses real time, so a paused or scaled game clock does not stretch the wait. A click at 10.0
    // is still waiting at 12.0 and times out at the first frame after that.
    if (engine::Time::RealtimeSinceStartup() - it->second.TimeOfClickSpeak <= SpeechWaitSeconds) return;
    // Keeps the toast from repeating each frame, and makes the handlers below ignore a result that
    // comes after it.
    it->second.IsLoading = false;
    Toast("Toast_NoNetWork");
}

void GameDictionaryPage::OnLoadSpeechSuccess(std::string word, std::shared_ptr<const engine::AudioClip> clip) {
    auto it = _loadingSpeechInfos.find(word);
    if (it == _loadingSpeechInfos.end() || !it->second.IsLoading) return;
    it->second.IsLoading = false;
    // A clip for a word other than the title ends that word's wait but stays silent.
    if (word == _word && GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->PlaySpeech(std::move(clip));
}

void GameDictionaryPage::OnLoadSpeechFail(std::string word, ErrorRequestData /*error*/) {
    auto it = _loadingSpeechInfos.find(word);
    if (it == _loadingSpeechInfos.end() || !it->second.IsLoading) return;
    it->second.IsLoading = false;
    if (word != _word) return;
    // A failure with the network up shows the same toast as the timeout; an unreachable network
    // gets its own text.
    const bool reachable = engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
    Toast(reachable ? "Toast_NoNetWork" : "Dictionary_Context_NoNetWork");
}

}  // namespace game
