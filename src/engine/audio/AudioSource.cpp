/*
 * Plays one main clip and any number of overlapping one-shots for a game object. Voices run in
 * AudioSystem and are held here as ids, while isPlaying is worked out from expected end times on
 * the unscaled clock. Update retires finished voices and forwards volume changes to the main one;
 * disabling the component stops everything it started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AudioSource)

void AudioSource::Bind(ClassBinder<AudioSource>& b) {
    b.Property("clip", &AudioSource::clipName, &AudioSource::SetClipName);
    b.Field("volume", &AudioSource::volume);
    b.Field("pitch", &AudioSource::pitch);
    b.Field("mute", &AudioSource::mute);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.ReadOnly("isPlaying", &AudioSource::isPlaying);
    b.Op("Play", &AudioSource::Play);
    b.Op("Stop", &AudioSource::Stop);
    b.Op("PlayOneShot", &AudioSource::PlayOneShotByName);
}

float AudioSource::EffectiveVolume(float scale) const {
    // The product is clamped as well, so volume 0.8 with scale 2 plays at 1.
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

float AudioSource::EffectivePitch() const {
    // The lower bound keeps the pitch positive, since clip lengths are divided by it.
    return std::clamp(pitch, 0.01f, 10.0f);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Playing again restarts the main clip rather than layering it; one-shots carry on.
    AudioSystem::StopVoice(voice_);
    const std::string& who = gameObject() ? gameObject()->name() : std::string();
    voice_ = AudioSystem::Play(clip, EffectiveVolume(), EffectivePitch(), loop, who);
    sentVolume_ = EffectiveVolume();
    playing_ = true;
    // A 2-second clip at pitch 2 ends 1 second from now. Looping playback ignores this time.
    endTime_ = Time::unscaledTime() + clip->length() / EffectivePitch();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    const std::string& who = gameObject() ? gameObject()->name() : std::string();
    if (uint64_t v = AudioSystem::Play(oneShot, EffectiveVolume(volumeScale), EffectivePitch(), false, who))
        oneShotVoices_.push_back(v);
    // Keeps the latest end, so a short one-shot cannot cut off the time of a longer one still
    // sounding.
    oneShotsEnd_ = std::max(oneShotsEnd_, Time::unscaledTime() + oneShot->length() / EffectivePitch());
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    PlayOneShot(AudioClips::Get(clipName), volumeScale);
}

void AudioSource::Stop() {
    AudioSystem::StopVoice(voice_);
    for (uint64_t v : oneShotVoices_)
        AudioSystem::StopVoice(v);
    oneShotVoices_.clear();
    voice_ = 0;
    playing_ = false;
    // Lies before the current time, so isPlaying turns false at once.
    oneShotsEnd_ = -1.0f;
}

bool AudioSource::isPlaying() const {
    const float now = Time::unscaledTime();
    return (playing_ && (loop || now < endTime_)) || now < oneShotsEnd_;
}

std::string AudioSource::clipName() const {
    return clip ? clip->name() : std::string();
}

void AudioSource::SetClipName(const std::string& name) {
    // An unknown name leaves the clip null, which makes a later Play do nothing. A voice already
    // playing is not touched here.
    clip = name.empty() ? nullptr : AudioClips::Get(name);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    const float now = Time::unscaledTime();
    if (playing_ && !loop && now >= endTime_) {
        playing_ = false;
        voice_ = 0;
    }
    // The ids are dropped together once the last one-shot is due to have ended; until then Stop
    // can still reach them all.
    if (now >= oneShotsEnd_) oneShotVoices_.clear();
    // Comparing with the last sent value avoids a command every frame. Muting sends 0 and unmuting
    // restores the volume, while one-shots keep the level they started with.
    if (voice_ != 0 && EffectiveVolume() != sentVolume_) {
        sentVolume_ = EffectiveVolume();
        AudioSystem::SetVoiceVolume(voice_, sentVolume_);
    }
}

}  // namespace titan
