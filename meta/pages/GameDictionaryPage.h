#pragma once
// The dictionary dialog: the found words of the level one per page, each with its numbered definitions, a
// speak button and a feedback button. The definitions of the level are asked for once; the title follows
// the page in view, and a spoken word that has not come within 2 s gives way to a no-network toast.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "platform/speech/TextToSpeechMgr.h"
#include "ui/shell/GamePage.h"

namespace game {

class DictionaryContent;
class GameDictionaryUI;
class PlayDataMgr;

struct LoadingSpeechInfo {
    bool IsLoading = false;
    double TimeOfClickSpeak = 0;  // real seconds since start-up
};

class GameDictionaryPage : public GamePage {
    ENGINE_COMPONENT(GameDictionaryPage)
public:
    static constexpr double SpeechWaitSeconds = 2.0;

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnUpdate() override;
    void Clear() override;

    void UpdateDictionary(const std::string& levelName);
    void RequestWordDataCallBack();
    void UpdateTitleInfo(std::string word);
    void OnClickSpeak(std::string word);
    void ProcessLoadingSpeech();
    void OnLoadSpeechSuccess(std::string word, std::shared_ptr<const engine::AudioClip> clip);
    void OnLoadSpeechFail(std::string word, ErrorRequestData error);

    DictionaryContent* Content() const { return _dictionaryContent; }
    const std::string& TitleWord() const { return _word; }
    bool IsPlayFinish() const { return _isPlayFinish; }

private:
    GameDictionaryUI* _ui = nullptr;
    DictionaryContent* _dictionaryContent = nullptr;
    PlayDataMgr* _playDateMgr = nullptr;
    bool _isPlayFinish = false;
    std::string _word;
    std::map<std::string, LoadingSpeechInfo> _loadingSpeechInfos;
    bool _closeOnUpdate = false;
};

}  // namespace game
