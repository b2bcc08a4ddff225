/*
 * Opens an SDL output device, hands play requests to the mixer and logs them. The static calls act
 * on the instance in gCurrent, which the first constructor sets and Start replaces. Play writes
 * the log first and then starts a voice only if that instance has an open device, after which SDL
 * pulls the mixed samples through Callback. The log belongs to no instance, so it outlives a
 * Shutdown.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/RecordList.h"
#include "engine/core/Time.h"

namespace titan {
namespace {
AudioSystem* gCurrent = nullptr;
RecordList<AudioPlay> gPlayLog(AudioSystem::kMaxPlayLog);
}  // namespace

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) {
    if (!gCurrent) gCurrent = this;
}

AudioSystem::~AudioSystem() {
    Shutdown();
    if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return gCurrent;
}

bool AudioSystem::Start(bool withDevice) {
    gCurrent = this;
    if (device_) return true;
    if (!withDevice) {
        Log::Info("Audio: silent back end (no device requested)");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio subsystem (") + SDL_GetError() + "); playing silently");
            return false;
        }
        // Records that this object started the subsystem, so Shutdown leaves one alone that was
        // already running.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate may differ (44.1 kHz devices); format and channel count are fixed so the mixer stays simple.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    // SDL opens a device paused, so the mixer learns the real rate before unpausing lets the first
    // callback run.
    mixer_->SetDeviceRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("Audio: device open at " + std::to_string(have.freq) + " Hz");
    return true;
}

void AudioSystem::Shutdown() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        device_ = 0;
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

void AudioSystem::Callback(void* self, uint8_t* stream, int length) {
    auto* system = static_cast<AudioSystem*>(self);
    // The length is in bytes and a stereo float frame takes 8 of them, so 8192 bytes ask for 1024
    // frames.
    system->mixer_->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

uint64_t AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop,
                           std::string_view sourceName) {
    // A null clip leaves no log entry. Any other play is logged before the device check, so a
    // return of 0 does not mean that nothing was recorded.
    if (!clip) return 0;
    gPlayLog.Add({clip->name(), std::string(sourceName), Time::unscaledTime()});
    if (!gCurrent || !gCurrent->device_) return 0;
    return gCurrent->mixer_->Play(clip, volume, pitch, loop);
}

void AudioSystem::StopVoice(uint64_t voice) {
    if (gCurrent && gCurrent->device_) gCurrent->mixer_->Stop(voice);
}

void AudioSystem::SetVoiceVolume(uint64_t voice, float volume) {
    if (gCurrent && gCurrent->device_) gCurrent->mixer_->SetVolume(voice, volume);
}

const std::vector<AudioPlay>& AudioSystem::PlayLog() {
    return gPlayLog.entries();
}

bool AudioSystem::WasPlayed(std::string_view clipName) {
    for (const AudioPlay& p : gPlayLog.entries())
        if (p.clip == clipName) return true;
    return false;
}

uint64_t AudioSystem::PlaysMade() {
    return gPlayLog.written();
}

size_t AudioSystem::FirstPlaySince(uint64_t made) {
    return gPlayLog.FirstSince(made);
}

void AudioSystem::ClearPlayLog() {
    gPlayLog.Clear();
}

}  // namespace titan
