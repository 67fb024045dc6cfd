#pragma once
// The butterfly entrance of the level-finish screens: a chrysalis with the count held towards the next
// hatch. When the level just played yielded chrysalises it counts them in, fills its bar, lights a red dot
// once a hatch is possible and leads into the hatch guide once; its button opens the butterfly scene.
#include "engine/base/Math.h"
#include "play/main/BaseFinishEntrance.h"

namespace engine {
class ClipAnimation;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class UIButton;

class ButterflyFinishEntrance : public BaseFinishEntrance {
    ENGINE_COMPONENT(ButterflyFinishEntrance)
public:
    static constexpr const char* AniName = "ChrysalisNormalAni";

    engine::ClipAnimation* animationChrysalis = nullptr;
    engine::Text* textProgress = nullptr;
    engine::Text* textAdd = nullptr;
    engine::Image* imageProgress = nullptr;
    engine::Node* redDot = nullptr;
    UIButton* hatchButton = nullptr;
    engine::Node* effect = nullptr;
    float _waitAnim = 1.1f;
    float _waitTime = 2;

    void Enter() override;
    bool CheckShowPage() override;
    float GetEnterAnimTime() override;
    void CustomAnim() override;
    void OnSkip() override;

    void CollectAndAddProgress();
    void SetProgress();
    void DelayCallback();
    void UpdateChrysalisState() { SetProgress(); }
    void Highlight(bool highlight);
    void OnClickProgressButton();

    // --- the butterfly rules the entrance reads ---
    // Whether the entrance may show after a level.
    static bool IsUnlockFromFinish();
    static int HatchNextButterFlyNeedChrysalis();
    // min(count / need, 1); -1 reads the chrysalises held now.
    static float GetCollectChrysalisProgress(int oldCount);
    // Chrysalises the level just played yielded.
    static int LevelGain();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProgress(int held);
    void ShowHatchGuide();

    int _needChrysalis = 0;
    int _oldChrysalisCount = 0;
    int _nowChrysalisCount = 0;
    float _progress = 0;
    bool _highlight = false;
    bool _cachedCanShowPage = false;
    int _levelChrysalisCount = 0;
    bool _listening = false;
};

}  // namespace game
