#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

enum class Waveform { Sine, Square, Saw };

// A sound: mono float samples at their own rate. Synthesised from a recipe or read from a WAV file;
// immutable once made, so the mixer thread can read it while the game thread holds it too.
class AudioClip {
public:
    static constexpr int kSynthRate = 44100;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           Waveform waveform = Waveform::Sine, float volume = 0.5f);
    // Frequency glides linearly from f0 to f1 over the clip.
    static std::shared_ptr<AudioClip> Sweep(std::string name, float f0, float f1, float seconds,
                                            Waveform waveform = Waveform::Sine, float volume = 0.5f);
    // White noise fading out exponentially; decay is the time to fall to about 37 %.
    static std::shared_ptr<AudioClip> NoiseBurst(std::string name, float seconds, float decay = 0.1f,
                                                 float volume = 0.5f);
    static std::shared_ptr<AudioClip> Chord(std::string name, const std::vector<float>& frequencies,
                                            float seconds, Waveform waveform = Waveform::Sine,
                                            float volume = 0.5f);

    // PCM 8/16/24/32-bit or float32, any channel count (mixed down to mono). Null, with a log line
    // naming the file and the fault, when the file is missing or malformed.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name = {});
    static std::shared_ptr<AudioClip> ParseWav(const std::vector<unsigned char>& bytes, std::string name,
                                               std::string_view where);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const;  // seconds
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> data_;
};

}  // namespace titan
