#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "korvel/audio/AudioListener.h"
#include "korvel/audio/AudioMixer.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/audio/WavFile.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"

namespace korvel::testing {
namespace {

constexpr int kRate = 22050;
constexpr float kToneHz = 440.0f;
constexpr float kToneSeconds = 0.4f;

AudioClipPtr Sine(float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * M_PI * kToneHz * double(i) / kRate));
    }
    return AudioClip::Create("sine", std::move(samples), 1, kRate);
}

std::string RecordingPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("korvel-" + name + "-" + std::to_string(::getpid()) + ".wav"))
        .string();
}

struct Clock {
    int frames = 40;
    double step = 0.02;  ///< s handed to each frame
};

/// Runs a scene whose sound is recorded, frame by frame of its clock, without waiting for anything, and
/// returns the file as it stood before the sound system closed it (`whileOpen`) or after.
/// `beforeFrame` runs ahead of every frame with the frame's number.
struct Recording {
    std::optional<WavData> whileOpen;
    std::optional<WavData> closed;
};
Recording Record(const std::string& name, const Clock& clock, const std::function<void(Engine&)>& scene,
                 const std::function<void(int)>& beforeFrame = {}) {
    const std::string path = RecordingPath(name);
    Recording recording;
    {
        Engine engine;
        AudioSystem audio(engine, AudioOptions{AudioOutput::WaveFile, path});
        if (audio.output() != AudioOutput::WaveFile) return recording;
        scene(engine);
        for (int frame = 0; frame < clock.frames; ++frame) {
            if (beforeFrame) beforeFrame(frame);
            engine.Frame(clock.step);
        }
        recording.whileOpen = ReadWav(path);
    }
    recording.closed = ReadWav(path);
    std::filesystem::remove(path);
    return recording;
}

std::optional<WavData> RecordClosed(const std::string& name, const std::function<void(Engine&)>& scene) {
    return Record(name, Clock{}, scene).closed;
}

std::size_t FrameCount(const WavData& wav) { return wav.samples.size() / static_cast<std::size_t>(wav.channels); }

/// RMS of one channel over the sample frames [from, to).
double Rms(const WavData& wav, int channel, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, FrameCount(wav));
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t frame = from; frame < to; ++frame, ++count) {
        const double value = wav.samples[frame * wav.channels + static_cast<std::size_t>(channel)];
        sum += value * value;
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

/// The first and last sample frames of the first channel louder than `level`; first > last when none is.
std::pair<std::size_t, std::size_t> LoudStretch(const WavData& wav, int level) {
    std::size_t first = SIZE_MAX, last = 0;
    for (std::size_t frame = 0; frame < FrameCount(wav); ++frame) {
        if (std::abs(wav.samples[frame * wav.channels]) < level) continue;
        first = std::min(first, frame);
        last = frame;
    }
    return {first, last};
}

/// Frequency of the sounding stretch of the first channel, from its zero crossings.
double DominantFrequency(const WavData& wav) {
    const auto [first, last] = LoudStretch(wav, 2000);
    if (last <= first) return 0.0;
    int crossings = 0;
    for (std::size_t frame = first + 1; frame <= last; ++frame) {
        crossings += (wav.samples[(frame - 1) * wav.channels] < 0) != (wav.samples[frame * wav.channels] < 0);
    }
    return crossings / 2.0 / (double(last - first) / wav.frequency);
}

AudioSource* Speaker(Engine& engine, const Vector3& position, float spatialBlend) {
    GameObject* object = engine.CreateGameObject("speaker");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Sine(kToneSeconds);
    source->spatialBlend = spatialBlend;
    source->minDistance = 1.0f;
    return source;
}

TEST(AudioWaveOutputTest, PlayedClipIsHeardInTheRecording) {
    const auto wav = RecordClosed("flat", [](Engine& engine) { Speaker(engine, Vector3(0.0f), 0.0f)->Play(); });
    ASSERT_TRUE(wav) << "nothing was recorded";
    EXPECT_EQ(wav->channels, 2);
    EXPECT_GT(Rms(*wav, 0), 1000.0);
    EXPECT_NEAR(Rms(*wav, 0), Rms(*wav, 1), 0.05 * Rms(*wav, 0)) << "a flat sound is centred";
    EXPECT_NEAR(DominantFrequency(*wav), kToneHz, 15.0);
}

TEST(AudioWaveOutputTest, MutedSourceIsSilent) {
    const auto wav = RecordClosed("muted", [](Engine& engine) {
        AudioSource* source = Speaker(engine, Vector3(0.0f), 0.0f);
        source->mute = true;
        source->Play();
    });
    ASSERT_TRUE(wav);
    EXPECT_LT(Rms(*wav, 0), 5.0);
}

TEST(AudioWaveOutputTest, PositionalSoundComesFromItsSideOfTheListener) {
    // The listener looks along +z, so +x is on its right.
    const auto wav = RecordClosed("right", [](Engine& engine) {
        engine.CreateGameObject("ears")->AddComponent<AudioListener>();
        Speaker(engine, Vector3(3, 0, 0), 1.0f)->Play();
    });
    ASSERT_TRUE(wav);
    EXPECT_GT(Rms(*wav, 1), 1.5 * Rms(*wav, 0));
}

// The recording follows the engine's unscaled clock, whatever its frames are and however fast they run: the
// file holds exactly the clock's time, and a clip sounds exactly from the frame it was started in.
TEST(AudioWaveOutputTest, RecordingHoldsTheClocksTimeWithTheClipWhereItPlayed) {
    struct Case {
        const char* name;
        Clock clock;
        int startFrame;
        float timeScale;
        double recordedSeconds;  ///< the unscaled clock's time after all frames
    };
    const Case cases[] = {
        {"headless", {300, 1.0 / 120.0}, 60, 1.0f, 2.5},
        {"sixty", {90, 1.0 / 60.0}, 20, 1.0f, 1.5},
        {"uneven", {101, 0.0137}, 17, 1.0f, 101 * 0.0137},
        {"slow motion", {120, 1.0 / 60.0}, 10, 0.25f, 2.0},     // game time is scaled; sound is not
        {"hitch", {6, 0.5}, 1, 1.0f, 6 * Time::maximumDeltaTime},  // a long frame is clamped, as the clock is
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AudioSource* speaker = nullptr;
        const Recording recording = Record(
            "clock", test.clock,
            [&](Engine& engine) {
                Time::timeScale = test.timeScale;
                speaker = Speaker(engine, Vector3(0.0f), 0.0f);
            },
            [&](int frame) {
                if (frame == test.startFrame) speaker->Play();
            });
        ASSERT_TRUE(recording.closed);
        const WavData& wav = *recording.closed;
        EXPECT_TRUE(wav.frequency == 48000 || wav.frequency == 44100) << wav.frequency;
        EXPECT_EQ(FrameCount(wav), static_cast<std::size_t>(std::llround(test.recordedSeconds * wav.frequency)));

        const double frameSeconds = std::min(test.clock.step, static_cast<double>(Time::maximumDeltaTime));
        const double start = test.startFrame * frameSeconds * wav.frequency;
        const double end = start + kToneSeconds * wav.frequency;
        const auto [first, last] = LoudStretch(wav, 1000);
        EXPECT_NEAR(double(first), start, 0.002 * wav.frequency) << "the clip starts with its frame";
        EXPECT_NEAR(double(last), end, 0.002 * wav.frequency) << "and lasts its own length";
        const auto at = [&](double frame) { return static_cast<std::size_t>(std::max(frame, 0.0)); };
        const double margin = 0.01 * wav.frequency;
        EXPECT_LT(Rms(wav, 0, 0, at(start - margin)), 5.0) << "silent before";
        EXPECT_GT(Rms(wav, 0, at(start + margin), at(end - margin)), 2000.0) << "sounding while it plays";
        EXPECT_LT(Rms(wav, 0, at(end + margin)), 5.0) << "silent after";

        // What a run leaves behind when it ends without closing the recording.
        ASSERT_TRUE(recording.whileOpen) << "the file is readable while it is being written";
        EXPECT_EQ(recording.whileOpen->samples, wav.samples);
    }
}

TEST(AudioWaveOutputTest, SourceShutOutByAVoiceLimitFadesOutOfTheMix) {
    // A loud source on the left and a quieter one on the right share a group that lets one be heard.
    const auto rightChannel = [](int voiceLimit) {
        AudioMixer mixer;
        AudioMixerGroupPtr group = mixer.CreateGroup("Engines");
        group->SetVoiceLimit(voiceLimit);
        const auto wav = RecordClosed("limit", [&](Engine& engine) {
            engine.CreateGameObject("ears")->AddComponent<AudioListener>();
            for (float side : {-3.0f, 3.0f}) {
                AudioSource* source = Speaker(engine, Vector3(side, 0, 0), 1.0f);
                source->loop = true;
                source->volume = side < 0.0f ? 1.0f : 0.5f;
                source->outputAudioMixerGroup = group;
                source->Play();
            }
        });
        const std::size_t afterTheFade = static_cast<std::size_t>(0.3 * (wav ? wav->frequency : 0));
        return wav ? Rms(*wav, 1, afterTheFade) : -1.0;
    };
    const double everyone = rightChannel(0);
    const double loudestOnly = rightChannel(1);
    ASSERT_GT(everyone, 1000.0);
    EXPECT_LT(loudestOnly, 0.5 * everyone);
}

TEST(AudioWaveOutputTest, SameSceneRecordsTheSameEveryTime) {
    const auto scene = [](Engine& engine) {
        engine.CreateGameObject("ears")->AddComponent<AudioListener>();
        AudioSource* near = Speaker(engine, Vector3(-2, 0, 1), 1.0f);
        near->loop = true;
        near->pitch = 1.3f;
        near->Play();
        Speaker(engine, Vector3(4, 0, -3), 0.5f)->Play();
    };
    const auto first = RecordClosed("again", scene);
    const auto second = RecordClosed("again", scene);
    ASSERT_TRUE(first && second);
    EXPECT_GT(Rms(*first, 0), 1000.0);
    EXPECT_TRUE(first->samples == second->samples);
}

}  // namespace
}  // namespace korvel::testing
