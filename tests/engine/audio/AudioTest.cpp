/*
 * Exercises sound from four sides: sources playing through an AudioSystem started without real
 * output, the mixer's arithmetic on raw buffers, the WAV parser, and the clip recipes. The fixture
 * tests drive sources with engine time and read the results from the static play log and
 * isPlaying. The mixer, WAV and recipe tests need no engine and compare sample values or log lines
 * directly. Clips are found by name in a static registry, so the fixture has to fill it before a
 * test creates a source.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeInfo.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

class AudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The play log and the clip registry are static, so entries from an earlier test would
        // upset the exact counts below.
        AudioSystem::ClearPlayLog();
        AudioClips::Clear();
        engine->AddSystem(audio);
        audio.Start(false);
        AudioClips::Register(AudioClip::Tone("beep", 440.0f, 0.5f));
        AudioClips::Register(AudioClip::NoiseBurst("boom", 1.0f, 0.2f));
    }
    // Returns a source with "beep" assigned but not playing. The clip is set after AddComponent,
    // outside a build scope, so the first log entry comes from the test's own Play.
    AudioSource* Speaker(const char* name = "Speaker") {
        GameObject* o = Create(name);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = AudioClips::Get("beep");
        return s;
    }
    AudioSystem audio;
};

TEST_F(AudioTest, SilentBackEndRecordsPlaysAndEndsAfterTheClipLength) {
    AudioSource* s = Speaker();
    s->Play();
    ASSERT_EQ(AudioSystem::PlayLog().size(), 1u);
    EXPECT_EQ(AudioSystem::PlayLog()[0].clip, "beep");
    EXPECT_EQ(AudioSystem::PlayLog()[0].source, "Speaker");
    EXPECT_TRUE(AudioSystem::WasPlayed("beep"));
    EXPECT_FALSE(AudioSystem::WasPlayed("boom"));

    // Sound runs on unscaled time: a paused game does not freeze it.
    Time::SetTimeScale(0.0f);
    // The beep lasts 0.5 s: at 0.4 s it still sounds, and the next 0.15 s takes it to 0.55 s, past
    // the end.
    Seconds(0.4f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.15f);
    EXPECT_FALSE(s->isPlaying());

    s->pitch = 2.0f;  // twice as fast, half as long
    s->Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, so 0.3 s is enough. The time scale is still 0 here.
    Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
}

// The silent back end's record of plays must not grow with a long run.
TEST_F(AudioTest, ThePlayLogKeepsOnlyTheNewestPlays) {
    AudioSource* beep = Speaker();
    AudioSource* boom = Speaker("Drum");
    boom->clip = AudioClips::Get("boom");
    beep->Play();
    // Twice the cap guarantees that the single beep logged first has been pushed out, whatever the
    // cap is.
    for (size_t i = 0; i < AudioSystem::kMaxPlayLog * 2; ++i)
        boom->Play();
    EXPECT_EQ(AudioSystem::PlayLog().size(), AudioSystem::kMaxPlayLog);
    EXPECT_FALSE(AudioSystem::WasPlayed("beep"));
    // Adding to a full log drops an old entry and puts the new one at the back, so the size stays
    // at the cap.
    beep->Play();
    EXPECT_EQ(AudioSystem::PlayLog().size(), AudioSystem::kMaxPlayLog);
    EXPECT_EQ(AudioSystem::PlayLog().back().source, "Speaker");
}

TEST_F(AudioTest, LoopOneShotStopAndDisabledSources) {
    AudioSource* s = Speaker();
    s->loop = true;
    s->Play();
    // Four times the clip's length, so only looping can keep it playing.
    Seconds(2.0f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->loop = false;
    // The one-shot names its own clip and counts towards isPlaying. "boom" lasts 1 s, so it still
    // sounds at 0.6 s, when a beep would have ended, and is over at 1.1 s.
    s->PlayOneShot("boom", 0.5f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.6f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(s->isPlaying());

    const size_t before = AudioSystem::PlayLog().size();
    // A disabled source neither starts a sound nor adds to the log, hence the comparison with the
    // count taken before.
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot("boom");
    s->PlayOneShot("no such clip");
    EXPECT_EQ(AudioSystem::PlayLog().size(), before);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndReflectionNames) {
    {
        // The scope holds Awake back until it closes. The clip is therefore already set when the
        // source wakes and plays by itself; without the scope it would wake with no clip.
        Engine::BuildScope scope(*engine);
        GameObject* o = Create("Jingle");
        auto* s = o->AddComponent<AudioSource>();
        const TypeInfo& type = s->GetType();
        ASSERT_TRUE(type.FindField("clip"));
        // The field is set from a clip name, which has to be registered; SetUp did that for
        // "boom".
        EXPECT_TRUE(type.FindField("clip")->set(s, Value("boom")));
    }
    ASSERT_EQ(AudioSystem::PlayLog().size(), 1u);
    EXPECT_EQ(AudioSystem::PlayLog()[0].clip, "boom");
    EXPECT_EQ(AudioSystem::PlayLog()[0].source, "Jingle");
}

TEST(AudioMixerTest, MixesVoicesWithVolumePitchRateAndClipping) {
    // Every sample has the same value, so a read position between two samples cannot change the
    // expected result.
    auto constant = [](const char* name, int rate, int n, float v) {
        return std::make_shared<AudioClip>(name, rate, std::vector<float>(n, v));
    };
    std::vector<AudioVoice> voices;
    voices.push_back({1, constant("a", 48000, 8, 0.25f), 0.0, 1.0f, 1.0f, false});
    voices.push_back({2, constant("b", 48000, 4, 0.5f), 0.0, 0.5f, 1.0f, false});
    // Eight frames of interleaved stereo: frame f is at out[2 * f] for the left and out[2 * f + 1]
    // for the right.
    float out[16];
    AudioMixer::Mix(voices, out, 8, 48000);
    for (int f = 0; f < 8; ++f) {
        // Frames 0 to 3 hold both voices, 0.25 + 0.5 * 0.5 = 0.5; after that the four-sample clip
        // is over and 0.25 remains.
        const float expected = f < 4 ? 0.5f : 0.25f;
        EXPECT_FLOAT_EQ(out[2 * f], expected) << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], expected) << f;
    }
    ASSERT_EQ(voices.size(), 0u);  // both reached their end

    // Three loud voices clip instead of wrapping; a half-rate clip lasts twice the frames;
    // pitch 2 plays it in half.
    for (int i = 0; i < 3; ++i)
        voices.push_back({10u + i, constant("c", 24000, 4, 0.6f), 0.0, 1.0f, 1.0f, false});
    // The sum is 3 * 0.6 = 1.8, limited to 1. At 24000 Hz into 48000 Hz each frame advances half a
    // sample, so four samples fill all eight frames.
    AudioMixer::Mix(voices, out, 8, 48000);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[12], 1.0f);  // frame 6 still reads the last sample
    EXPECT_TRUE(voices.empty());

    voices.push_back({20, constant("d", 48000, 4, 0.5f), 0.0, 1.0f, 2.0f, false});
    AudioMixer::Mix(voices, out, 4, 48000);
    // Frame 1 reads sample 2; frame 2 would read sample 4, past the end, so it is silent.
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);

    voices.push_back({30, constant("e", 48000, 3, 0.5f), 0.0, 1.0f, 1.0f, true});
    AudioMixer::Mix(voices, out, 8, 48000);
    // Frame 7 lies beyond the three samples and is only heard because the position wraps round to
    // sample 1.
    EXPECT_FLOAT_EQ(out[14], 0.5f);
    EXPECT_EQ(voices.size(), 1u);  // a loop lasts
}

TEST(AudioMixerTest, CommandsReachTheRenderThreadSide) {
    AudioMixer mixer(48000);
    auto clip = std::make_shared<AudioClip>("k", 48000, std::vector<float>(100, 0.5f));
    const uint64_t a = mixer.Play(clip, 1.0f, 1.0f, true);
    mixer.Play(clip, 0.5f, 1.0f, true);
    float out[8];
    // Each command is followed by a Render before its effect is checked. Here the two looping
    // voices add up to 0.5 * 1 + 0.5 * 0.5 = 0.75; muting the first leaves 0.25.
    mixer.Render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    mixer.SetVolume(a, 0.0f);
    mixer.Render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    mixer.Stop(a);
    mixer.Render(out, 4);
    EXPECT_EQ(mixer.activeVoices(), 1);
    mixer.StopAll();
    mixer.Render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

// Builds a WAV file in memory: a 44-byte header, then pcm as given. A dataSizeOverride of 0 or
// more changes only the size the data chunk claims, not the bytes present or the RIFF size.
std::vector<unsigned char> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                               const std::vector<unsigned char>& pcm, int dataSizeOverride = -1) {
    std::vector<unsigned char> b;
    // RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    u32(36 + static_cast<uint32_t>(pcm.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(dataSizeOverride >= 0 ? static_cast<uint32_t>(dataSizeOverride) : static_cast<uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

TEST(WavTest, ReadsPcmAndMixesChannelsDown) {
    // Two stereo frames of 16-bit PCM: (16384, 0) and (-32768, -32768).
    auto clip = AudioClip::ParseWav(Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80}),
                                    "w", "w.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->samples(), 2);
    // Channels are averaged: (16384 / 32768 + 0) / 2 = 0.25. The second frame is full negative
    // scale on both sides and stays at -1.
    EXPECT_FLOAT_EQ(clip->data()[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->data()[1], -1.0f);

    // A data chunk that claims more than the file holds: keep what is there.
    auto cut = AudioClip::ParseWav(Wav(1, 1, 8000, 8, {128, 255}, 1000), "cut", "cut.wav");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples(), 2);
}

TEST(WavTest, RejectsGarbageNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // Longer than a complete header, so it is refused for its content and not for being short.
    std::vector<unsigned char> notRiff(64, 'x');
    auto noData = Wav(1, 1, 8000, 16, {});
    // 12 bytes of RIFF header and 24 of fmt chunk; the cut falls just before the data tag.
    noData.resize(36);  // fmt only
    std::vector<unsigned char> hugeFmt = Wav(1, 1, 8000, 16, {0, 0});
    // Bytes 16 to 19 hold the fmt chunk's size. They become 0x7fffffff, the largest signed 32-bit
    // value, so a careless offset sum would overflow.
    hugeFmt[16] = 0xff;
    hugeFmt[17] = 0xff;
    hugeFmt[18] = 0xff;
    hugeFmt[19] = 0x7f;
    const Case cases[] = {
        {"empty", {}},
        {"not riff", notRiff},
        {"no data chunk", noData},
        {"fmt larger than the file", hugeFmt},
        {"compressed", Wav(2, 1, 8000, 4, {1, 2, 3, 4})},
        {"no channels", Wav(1, 0, 8000, 16, {1, 2})},
        {"zero rate", Wav(1, 1, 0, 16, {1, 2})},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the path logged by the previous one would satisfy the check.
        Log::Clear();
        EXPECT_EQ(AudioClip::ParseWav(c.bytes, "bad", "sounds/bad.wav"), nullptr) << c.what;
        EXPECT_TRUE(Log::Contains("sounds/bad.wav")) << c.what;
    }
    Log::Clear();
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/titan/none.wav"), nullptr);
    EXPECT_TRUE(Log::Contains("/nonexistent/titan/none.wav"));
    Log::Clear();
    EXPECT_EQ(AudioClip::LoadWav("/dev/zero"), nullptr) << "a device is refused, not read for ever";
    EXPECT_TRUE(Log::Contains("/dev/zero: is not a regular file"));
}

TEST(AudioClipTest, RecipesHaveTheirLengthAndStayInRange) {
    const std::shared_ptr<AudioClip> clips[] = {
        AudioClip::Tone("t", 440.0f, 0.25f, Waveform::Square, 0.8f),
        AudioClip::Sweep("s", 200.0f, 2000.0f, 0.25f, Waveform::Saw, 0.8f),
        AudioClip::NoiseBurst("n", 0.25f, 0.05f, 0.8f),
        AudioClip::Chord("c", {261.6f, 329.6f, 392.0f}, 0.25f, Waveform::Sine, 0.8f),
    };
    for (const auto& c : clips) {
        EXPECT_NEAR(c->length(), 0.25f, 1e-3f) << c->name();
        float peak = 0.0f;
        for (float v : c->data())
            peak = std::max(peak, std::fabs(v));
        // The upper bound matters most for the chord, whose three notes added at full level could
        // exceed 0.8. The lower bound rules out a silent clip.
        EXPECT_LE(peak, 0.8f + 1e-5f) << c->name();
        EXPECT_GT(peak, 0.1f) << c->name();
    }
    // A negative length gives an empty clip, not a null pointer or a huge sample count.
    EXPECT_EQ(AudioClip::Tone("zero", 440.0f, -1.0f)->samples(), 0);
}

}  // namespace
}  // namespace titan
