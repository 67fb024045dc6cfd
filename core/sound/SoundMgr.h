#pragma once
// The game's one door to sound: effects by AudioIndex (optionally delayed), music on two channels, speech,
// the player's two switches and the logical mute used while a video ad plays.
#include <map>
#include <memory>

#include "core/sound/AudioIndex.h"
#include "core/sound/IAudioImpl.h"
#include "core/sound/PitchLevel.h"
#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

namespace engine {
class AudioClip;
class Node;
}  // namespace engine

namespace game {

class SoundMgr : public engine::Component {
    ENGINE_COMPONENT(SoundMgr)
public:
    // Adds the manager to `go` and runs Init.
    static SoundMgr* Create(engine::Node* go);
    void Init();

    // Refused (0) while muted or with effects switched off; the switch is read now, not when a delayed
    // sound comes due. Returns the clip's length on its first play.
    float PlaySound(AudioIndex index, float delay = 0, float volume = 1, PitchLevel pitchLevel = PitchLevel::Level5);
    float PlayOneShotSound(int index, float volume, int pitchIndex);
    // Nothing happens when `index` is already the channel's last music.
    void PlayMusic(AudioIndex index, float delay = 0, PitchLevel pitchLevel = PitchLevel::Level5, float maxVolume = 1,
                   int audioSourceId = 0);
    void SwitchSound(bool on);
    void SwitchMusic(bool on);
    void LogicMuteMusic(bool pause);
    void PlaySpeech(std::shared_ptr<const engine::AudioClip> audioClip);
    void StopSpeech();
    void MusicStop(int audioSourceId);
    // Drops every pending delayed sound, then stops the effects.
    void StopSound();
    void DoFadeMusic(float targetVolume, float time, int audioSourceId);
    void DelayDoFadeMusic(float targetVolume, float time, float delay, int audioSourceId);
    bool CanPlaySound(AudioIndex /*index*/, PitchLevel /*pitchLevel*/) const { return true; }
    void Release() {}

    bool IsSoundOn = false;
    bool IsMusicOn = false;
    AudioIndex lastMusic0Index = AudioIndex::Length;
    AudioIndex lastMusic1Index = AudioIndex::Length;

    bool IsMute() const { return _isMute; }
    size_t PendingSoundCount() const { return _soundRoutines.size(); }
    IAudioImpl* Impl() const { return _impl.get(); }

private:
    static int ClampPitch(int pitchLevel);
    engine::Routine IEPlayOneShotSound(int id, AudioIndex index, float delay, float volume, int pitchLevel);
    engine::Routine IEPlayMusic(AudioIndex index, float delay, int pitchLevel, float maxVolume, int audioSourceId);
    engine::Routine IEDelayDoFadeMusic(float targetVolume, float time, float delay, int audioSourceId);

    bool _isMute = false;
    std::map<int, engine::RoutineId> _soundRoutines;
    int _routineId = 0;
    std::unique_ptr<IAudioImpl> _impl;
    bool _isInit = false;  // kept from the original layout; nothing reads it
};

// A sound at once, at full volume and the normal pitch, through the game's sound manager (silent before it exists).
void PlayGameSound(AudioIndex index);

}  // namespace game
