#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

/// 16-bit PCM in a RIFF/WAVE file: what OpenAL Soft's wave writer produces and what sound tools read.
struct WavData {
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;  ///< interleaved
};

/// Reads plain and extensible 16-bit PCM files; none for anything else or a damaged file.
std::optional<WavData> ReadWav(const std::string& path);
bool WriteWav(const std::string& path, const WavData& data);

}  // namespace korvel
