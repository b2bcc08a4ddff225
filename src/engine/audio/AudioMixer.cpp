/*
 * Carries play, stop and volume requests from the game thread to the audio thread and mixes the
 * resulting voices into stereo. Requests queue under a mutex; each Render takes the whole queue,
 * applies it to the voice list without the lock, then mixes. A voice is known to the game only by
 * its id, so a request for one that has ended simply matches nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace titan {

uint64_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    // An id of 0 means no voice. Empty clips are refused because wrapping a looped position by a
    // length of zero would give NaN.
    if (!clip || clip->samples() == 0) return 0;
    AudioVoice v;
    v.id = ++nextId_;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    const uint64_t id = v.id;
    Post({CommandKind::Play, std::move(v)});
    return id;
}

void AudioMixer::Stop(uint64_t voice) {
    if (voice == 0) return;
    AudioVoice v;
    v.id = voice;
    Post({CommandKind::Stop, std::move(v)});
}

void AudioMixer::SetVolume(uint64_t voice, float volume) {
    if (voice == 0) return;
    AudioVoice v;
    v.id = voice;
    v.volume = volume;
    Post({CommandKind::SetVolume, std::move(v)});
}

void AudioMixer::StopAll() {
    Post({CommandKind::StopAll, {}});
}

void AudioMixer::Post(Command command) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(command));
}

void AudioMixer::Render(float* stereo, int frames) {
    {
        std::lock_guard lock(mutex_);
        // taken_ was emptied by the previous call, so the swap hands pending_ an empty vector and
        // holds the lock only briefly.
        taken_.swap(pending_);
    }
    // Posting order matters: a Stop queued after its Play in the same buffer must find the voice
    // already added.
    for (Command& c : taken_) {
        switch (c.kind) {
            case CommandKind::Play:
                voices_.push_back(std::move(c.voice));
                break;
            case CommandKind::Stop:
                std::erase_if(voices_, [&](const AudioVoice& v) { return v.id == c.voice.id; });
                break;
            case CommandKind::SetVolume:
                for (AudioVoice& v : voices_)
                    if (v.id == c.voice.id) v.volume = c.voice.volume;
                break;
            case CommandKind::StopAll:
                voices_.clear();
                break;
        }
    }
    // Clips are released here, on the audio thread, only when the game no longer holds them either.
    taken_.clear();
    Mix(voices_, stereo, frames, deviceRate_);
}

void AudioMixer::Mix(std::vector<AudioVoice>& voices, float* stereo, int frames, int deviceRate) {
    std::fill(stereo, stereo + static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
    for (AudioVoice& v : voices) {
        const std::vector<float>& data = v.clip->data();
        const double count = static_cast<double>(data.size());
        // Clip samples advanced per output frame: 44100 Hz on a 48000 Hz device at pitch 1 gives
        // 0.91875. The pitch floor keeps playback moving forward.
        const double step = static_cast<double>(v.clip->frequency()) / deviceRate * std::max(0.01f, v.pitch);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= count) {
                if (!v.loop) break;
                // The remainder keeps the fractional position, so 100.5 in a 100-sample clip
                // resumes at 0.5, and it copes with steps longer than the clip.
                v.position = std::fmod(v.position, count);
            }
            // Linear interpolation between neighbouring samples; the last one pairs with the first
            // when looping, with silence otherwise.
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float a = data[i];
            const float b = i + 1 < data.size() ? data[i + 1] : (v.loop ? data[0] : 0.0f);
            const float s = (a + (b - a) * frac) * v.volume;
            stereo[2 * f] += s;
            stereo[2 * f + 1] += s;
            v.position += step;
        }
    }
    // Clipping waits until all voices are summed, since limiting after each voice would change the
    // mix.
    for (int i = 0; i < frames * 2; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    std::erase_if(voices, [](const AudioVoice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->data().size());
    });
}

}  // namespace titan
