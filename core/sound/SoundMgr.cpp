/*
 * Decides whether and when sounds and music start, and leaves the playing to the back end made in
 * Init. Delayed requests wait in routines on this component. Those of delayed sounds are kept by
 * id in _soundRoutines so that StopSound can cancel them; those of delayed music and fades are not
 * kept. For each channel the last requested music is remembered, which lets PlayMusic drop
 * repeats.
 */
#include "core/sound/SoundMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/sound/EngineAudioImpl.h"
#include "core/sound/SoundDefine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SoundMgr);

SoundMgr* SoundMgr::Create(engine::Node* go) {
    if (!go) {
        D::Error("[SoundMgr] Create without an object");
        return nullptr;
    }
    auto* mgr = go->AddComponent<SoundMgr>();
    mgr->Init();
    return mgr;
}

void SoundMgr::Init() {
    _impl = std::make_unique<EngineAudioImpl>(0.3f);
    _impl->Init(GetNode());
}

int SoundMgr::ClampPitch(int pitchLevel) {
    // Keeps the index inside the 16-entry table: PitchLevel::Count, which is 16, becomes 15, and
    // -1 becomes 0.
    return std::clamp(pitchLevel, 0, static_cast<int>(SoundDefine::PitchLevels.size()) - 1);
}

float SoundMgr::PlaySound(AudioIndex index, float delay, float volume, PitchLevel pitchLevel) {
    if (_isMute || !IsSoundOn) return 0;
    int pitch = ClampPitch(static_cast<int>(pitchLevel));
    if (delay <= 0) return PlayOneShotSound(static_cast<int>(index), volume, pitch);
    ++_routineId;
    // The id is fixed before the routine starts, because the routine needs it to erase its own
    // entry.
    int id = _routineId;
    engine::RoutineId routine = StartRoutine(IEPlayOneShotSound(id, index, delay, volume, pitch));
    if (routine) _soundRoutines[id] = routine;
    return 0;
}

// The parameters are taken by value, since the routine goes on after PlaySound has returned.
engine::Routine SoundMgr::IEPlayOneShotSound(int id, AudioIndex index, float delay, float volume, int pitchLevel) {
    engine::WaitSeconds wait(delay);
    co_await wait;
    PlayOneShotSound(static_cast<int>(index), volume, pitchLevel);
    // A played sound removes its own entry, so PendingSoundCount counts only those still waiting.
    _soundRoutines.erase(id);
}

float SoundMgr::PlayOneShotSound(int index, float volume, int pitchIndex) {
    if (!_impl) return 0;
    return _impl->PlayOneShotSound(index, volume,
                                   SoundDefine::PitchLevels[static_cast<size_t>(ClampPitch(pitchIndex))]);
}

void SoundMgr::PlayMusic(AudioIndex index, float delay, PitchLevel pitchLevel, float maxVolume, int audioSourceId) {
    AudioIndex& last = audioSourceId == 0 ? lastMusic0Index : lastMusic1Index;
    if (index == last) return;
    // Recorded at the request, not at the start: after PlayMusic(Home, 2), a PlayMusic(Home)
    // during the two-second wait is dropped as a repeat.
    last = index;
    int pitch = ClampPitch(static_cast<int>(pitchLevel));
    if (delay <= 0) {
        if (_impl)
            _impl->PlayMusic(static_cast<int>(index), maxVolume, SoundDefine::PitchLevels[static_cast<size_t>(pitch)],
                             audioSourceId);
        return;
    }
    // Not cancelled by a later request: it starts when its time comes.
    StartRoutine(IEPlayMusic(index, delay, pitch, maxVolume, audioSourceId));
}

engine::Routine SoundMgr::IEPlayMusic(AudioIndex index, float delay, int pitchLevel, float maxVolume,
                                      int audioSourceId) {
    engine::WaitSeconds wait(delay);
    co_await wait;
    if (_impl)
        _impl->PlayMusic(static_cast<int>(index), maxVolume, SoundDefine::PitchLevels[static_cast<size_t>(pitchLevel)],
                         audioSourceId);
}

void SoundMgr::SwitchSound(bool on) {
    // Read by PlaySound only; sounds already playing or waiting go on.
    IsSoundOn = on;
}

void SoundMgr::SwitchMusic(bool on) {
    IsMusicOn = on;
    if (_impl) _impl->MusicMute(!on);
}

void SoundMgr::LogicMuteMusic(bool pause) {
    _isMute = pause;
    // When the pause ends, music stays muted if the player has switched it off. _isMute also makes
    // PlaySound refuse new effects.
    if (_impl) _impl->MusicMute(pause || !IsMusicOn);
}

void SoundMgr::PlaySpeech(std::shared_ptr<const engine::AudioClip> audioClip) {
    if (_impl) _impl->PlaySpeech(std::move(audioClip));
}

void SoundMgr::StopSpeech() {
    if (_impl) _impl->StopSpeech();
}

// Resetting the channel's last music to Length lets the same music start again; otherwise
// PlayMusic would take it for a repeat and ignore it.
void SoundMgr::MusicStop(int audioSourceId) {
    (audioSourceId == 0 ? lastMusic0Index : lastMusic1Index) = AudioIndex::Length;
    if (_impl) _impl->MusicStop(audioSourceId);
}

void SoundMgr::StopSound() {
    for (const auto& [id, routine] : _soundRoutines) StopRoutine(routine);
    // A stopped routine does not reach its own erase, so the entries are removed here, after the
    // loop over them has finished.
    _soundRoutines.clear();
    if (_impl) _impl->StopSound();
}

void SoundMgr::DoFadeMusic(float targetVolume, float time, int audioSourceId) {
    if (_impl) _impl->DoFadeMusic(targetVolume, time, audioSourceId);
}

void SoundMgr::DelayDoFadeMusic(float targetVolume, float time, float delay, int audioSourceId) {
    StartRoutine(IEDelayDoFadeMusic(targetVolume, time, delay, audioSourceId));
}

engine::Routine SoundMgr::IEDelayDoFadeMusic(float targetVolume, float time, float delay, int audioSourceId) {
    engine::WaitSeconds wait(delay);
    co_await wait;
    // Runs only when the wait is over, and then replaces a fade in progress on the channel.
    // MusicStop does not cancel the wait.
    DoFadeMusic(targetVolume, time, audioSourceId);
}

// Goes through PlaySound, so the mute and the effects switch apply here too.
void PlayGameSound(AudioIndex index) {
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->PlaySound(index, 0, 1, PitchLevel::Level5);
}

}  // namespace game
