#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include "korvel/audio/AudioListener.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/audio/WavFile.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"

namespace korvel::testing {
namespace {

constexpr int kRate = 22050;
constexpr float kToneHz = 440.0f;

AudioClipPtr Sine(float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * M_PI * kToneHz * double(i) / kRate));
    }
    return AudioClip::Create("sine", std::move(samples), 1, kRate);
}

/// Builds a scene in a child process whose sound goes to a WAV file, lets it play in real time and returns
/// what was written. OpenAL Soft picks its back-end once per process, so each recording gets a fresh one.
std::optional<WavData> Record(const std::string& name, const std::function<void(Engine&)>& scene) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("korvel-" + name + "-" + std::to_string(::getpid()) + ".wav")).string();
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 1;
        {
            Engine engine;
            AudioSystem audio(engine, AudioOptions{AudioOutput::WaveFile, path});
            if (audio.output() == AudioOutput::WaveFile) {
                scene(engine);
                for (int frame = 0; frame < 40; ++frame) {  // 0.8 s, at the pace the writer consumes sound
                    engine.Frame(0.02);
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                status = 0;
            }
        }
        ::_exit(status);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::optional<WavData> data = ReadWav(path);
    std::filesystem::remove(path);
    return data;
}

double Rms(const WavData& wav, int channel) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < wav.samples.size(); i += wav.channels, ++count) {
        sum += double(wav.samples[i]) * wav.samples[i];
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

/// Frequency of the sounding stretch of the first channel, from its zero crossings.
double DominantFrequency(const WavData& wav) {
    const auto channel = static_cast<std::size_t>(wav.channels);
    std::size_t first = wav.samples.size(), last = 0;
    for (std::size_t i = 0; i < wav.samples.size(); i += channel) {
        if (std::abs(wav.samples[i]) < 2000) continue;
        first = std::min(first, i);
        last = i;
    }
    if (last <= first) return 0.0;
    int crossings = 0;
    for (std::size_t i = first + channel; i <= last; i += channel) {
        crossings += (wav.samples[i - channel] < 0) != (wav.samples[i] < 0);
    }
    const double seconds = double((last - first) / channel) / wav.frequency;
    return crossings / 2.0 / seconds;
}

AudioSource* Speaker(Engine& engine, const Vector3& position, float spatialBlend) {
    GameObject* object = engine.CreateGameObject("speaker");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Sine(0.4f);
    source->spatialBlend = spatialBlend;
    source->minDistance = 1.0f;
    return source;
}

TEST(AudioWaveOutputTest, PlayedClipIsHeardInTheRecording) {
    const auto wav = Record("flat", [](Engine& engine) { Speaker(engine, Vector3(0.0f), 0.0f)->Play(); });
    ASSERT_TRUE(wav) << "the wave back-end did not record";
    EXPECT_EQ(wav->channels, 2);
    EXPECT_GT(Rms(*wav, 0), 1000.0);
    EXPECT_NEAR(Rms(*wav, 0), Rms(*wav, 1), 0.05 * Rms(*wav, 0)) << "a flat sound is centred";
    EXPECT_NEAR(DominantFrequency(*wav), kToneHz, 15.0);
}

TEST(AudioWaveOutputTest, MutedSourceIsSilent) {
    const auto wav = Record("muted", [](Engine& engine) {
        AudioSource* source = Speaker(engine, Vector3(0.0f), 0.0f);
        source->mute = true;
        source->Play();
    });
    ASSERT_TRUE(wav);
    EXPECT_LT(Rms(*wav, 0), 5.0);
}

TEST(AudioWaveOutputTest, PositionalSoundComesFromItsSideOfTheListener) {
    // The listener looks along +z, so +x is on its right.
    const auto wav = Record("right", [](Engine& engine) {
        engine.CreateGameObject("ears")->AddComponent<AudioListener>();
        Speaker(engine, Vector3(3, 0, 0), 1.0f)->Play();
    });
    ASSERT_TRUE(wav);
    EXPECT_GT(Rms(*wav, 1), 1.5 * Rms(*wav, 0));
}

}  // namespace
}  // namespace korvel::testing
