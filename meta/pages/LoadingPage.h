#pragma once
// The first page of the run: a bar that runs to 90 % in two seconds on its own, then follows start-up's
// reported progress; above 99 % the page closes, and when its hide has played start-up may begin the game.
#include <string>

#include "ui/shell/GamePage.h"

namespace game {

class LoadingUI;

class LoadingPage : public GamePage {
    ENGINE_COMPONENT(LoadingPage)
public:
    static constexpr float ProgressTime = 2.0f;
    static constexpr float VirtualProgress = 0.9f;
    static constexpr float HideTime = 0.4f;

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void OutAnimComplete() override;
    void OnRemove() override;

    void StartProgress();
    void UpdateProgress(float progress);
    void DataMgrReady();

    // The bar's value (the view's slider and its percentage follow it).
    float Slider() const { return _slider; }
    // The built-in logo of a language ("Resources/Sprite/Loading/logo_ru.png"); English for a language the
    // game has no logo of.
    static std::string LogoPathFor(const std::string& languageCode);

private:
    void SetSlider(float value);
    void CloseAbove(float value);

    LoadingUI* _ui = nullptr;
    float _curProgress = 0;
    float _slider = 0;
    int _shownPercent = -1;
    bool _closing = false;
};

}  // namespace game
