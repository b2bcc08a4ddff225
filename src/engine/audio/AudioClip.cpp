/*
 * Builds mono clips either by synthesis or by decoding WAV bytes. The synthesis functions size a
 * buffer from a duration, fill it at kSynthRate, fade both ends with Envelope and hand it to a new
 * clip. The WAV path reads a file into memory, walks its chunks to find the format and the sample
 * data, checks both, and averages the channels into floats. Decoding failures are logged and come
 * back as null, while synthesis with no usable duration gives an empty clip.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>

#include "engine/core/Log.h"

namespace titan {
namespace {

float Wave(Waveform waveform, double phase) {
    // The phase counts cycles, and floor keeps the fraction in range for negative ones too: -0.25
    // becomes 0.75.
    const double frac = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Square:
            return frac < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2.0 * frac - 1.0);
        case Waveform::Sine:
            break;
    }
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * frac));
}

int SampleCount(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // durations.
    if (!(seconds > 0.0f)) return 0;
    // The cap of 600 seconds limits a clip to 26,460,000 samples, which fits an int; 0.5 seconds
    // gives 22,050.
    return static_cast<int>(std::lround(std::min(seconds, 600.0f) * AudioClip::kSynthRate));
}

// A few milliseconds of fade at both ends so synthesised clips start and stop without a click.
void Envelope(std::vector<float>& s) {
    // 44100 / 200 is 220 samples, about 5 ms. Shorter clips use a quarter of their length per end,
    // so the two ramps cannot overlap, and fewer than four samples get no fade.
    const size_t fade = std::min<size_t>(s.size() / 4, AudioClip::kSynthRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
    // would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// A rate of at least 1 keeps the division in length() defined.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), data_(std::move(samples)) {}

float AudioClip::length() const {
    return static_cast<float>(data_.size()) / static_cast<float>(sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds,
                                           Waveform waveform, float volume) {
    return Sweep(std::move(name), frequency, frequency, seconds, waveform, volume);
}

std::shared_ptr<AudioClip> AudioClip::Sweep(std::string name, float f0, float f1, float seconds,
                                            Waveform waveform, float volume) {
    std::vector<float> s(SampleCount(seconds));
    // Phase is accumulated step by step instead of being computed from frequency and time, so the
    // wave stays continuous while the frequency changes. At 441 Hz each sample adds 0.01 of a
    // cycle.
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(s.size());
        s[i] = volume * Wave(waveform, phase);
        phase += (f0 + (f1 - f0) * t) / kSynthRate;
    }
    Envelope(s);
    return std::make_shared<AudioClip>(std::move(name), kSynthRate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::NoiseBurst(std::string name, float seconds, float decay, float volume) {
    std::vector<float> s(SampleCount(seconds));
    // Its own generator: building a clip must not shift the game's seeded random sequence.
    uint32_t state = 0x9e3779b9u;
    // Decay in samples: 0.1 seconds gives 4410, where the exponential has fallen to 1/e. The lower
    // bound avoids dividing by zero.
    const double tau = std::max(1e-4f, decay) * kSynthRate;
    for (size_t i = 0; i < s.size(); ++i) {
        // A xorshift step, which cannot reach zero from a nonzero state. The fixed seed makes
        // equal arguments produce equal samples.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto -1 to 1 by dividing by 2^31 and subtracting 1.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        s[i] = volume * white * static_cast<float>(std::exp(-static_cast<double>(i) / tau));
    }
    Envelope(s);
    return std::make_shared<AudioClip>(std::move(name), kSynthRate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::Chord(std::string name, const std::vector<float>& frequencies,
                                            float seconds, Waveform waveform, float volume) {
    std::vector<float> s(SampleCount(seconds));
    if (!frequencies.empty()) {
        // Sharing the volume keeps the sum within it even when all waves peak together: two notes
        // at 0.5 get 0.25 each. An empty list leaves silence of the requested length.
        const float each = volume / static_cast<float>(frequencies.size());
        for (float f : frequencies) {
            for (size_t i = 0; i < s.size(); ++i)
                s[i] += each * Wave(waveform, static_cast<double>(f) * static_cast<double>(i) / kSynthRate);
        }
    }
    Envelope(s);
    return std::make_shared<AudioClip>(std::move(name), kSynthRate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    constexpr size_t kMaxWavBytes = 32u << 20;
    DataFile::Result read = DataFile::Read(file, kMaxWavBytes);
    if (!read) {
        Log::Error("Audio: cannot use WAV file " + read.error);
        return nullptr;
    }
    std::vector<unsigned char> bytes(read.text.begin(), read.text.end());
    if (name.empty()) name = file.stem().string();
    return ParseWav(bytes, std::move(name), file.string());
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::vector<unsigned char>& bytes, std::string name,
                                               std::string_view where) {
    auto fail = [&](std::string_view why) -> std::shared_ptr<AudioClip> {
        Log::Error("Audio: " + std::string(where) + " is not a usable WAV file: " + std::string(why));
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    // Each chunk has an 8-byte header, a tag and a body size. Unknown tags are skipped, and the
    // loop condition keeps the subtraction for the available bytes from wrapping.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const size_t size = Le32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail("truncated fmt chunk");
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            bits = Le16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = Le16(chunk + 32);  // extensible: sub-format GUID
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            pcmSize = std::min(size, available);  // many writers leave a wrong size on a cut file
        }
        // A chunk running past the end is the last one that can be read; a cut data chunk has
        // already been recorded with its shortened size.
        if (size > available) break;
        // Chunk bodies are padded to an even length, so a 5-byte body advances the position by 8 +
        // 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    // This also catches a fmt chunk declaring zero channels, which would make the frame size zero
    // in the division below.
    if (channels == 0) return fail("missing fmt chunk");
    if (!pcm) return fail("missing data chunk");
    if (rate < 1000 || rate > 384000) return fail("sample rate " + std::to_string(rate) + " out of range");
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return fail("unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                    " bits)");

    const size_t bytesPerSample = bits / 8;
    const size_t frameSize = bytesPerSample * channels;
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = pcmSize / frameSize;
    std::vector<float> out(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (size_t c = 0; c < channels; ++c) {
            const unsigned char* p = pcm + f * frameSize + c * bytesPerSample;
            float v = 0.0f;
            if (isFloat) {
                uint32_t raw = Le32(p);
                std::memcpy(&v, &raw, sizeof v);
                // One NaN or infinity would spoil the channel sum, and clamp does not remove NaN.
                if (!std::isfinite(v)) v = 0.0f;
            } else if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128, so 0 maps to -1 and 255 to about
                // 0.992.
                v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<float>(static_cast<int16_t>(Le16(p))) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word so that shifting back by 8 extends
                // the sign: FF FF FF becomes -1.
                int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
                v = static_cast<float>(s) / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<int32_t>(Le32(p))) / 2147483648.0f;
            }
            sum += v;
        }
        // Averaging turns 1.0 and 0.0 into 0.5; the clamp matters for float files, whose samples
        // may lie outside the range.
        out[f] = std::clamp(sum / static_cast<float>(channels), -1.0f, 1.0f);
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), std::move(out));
}

}  // namespace titan
