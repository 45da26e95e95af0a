#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace korvel {

/// Writes 16-bit PCM to a RIFF/WAVE file as it comes. The header's sizes are brought up to date after every
/// block, so a file cut short (a crash, a kill, an exit that skips destructors) still reads back as everything
/// appended up to then.
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    /// False when the file cannot be created; any file open before is closed first.
    bool Open(const std::string& path, int channels, int frequency);
    /// Interleaved samples, whole frames. False once the file cannot take more (a write failed, or the format's
    /// 4 GiB limit); nothing is written from then on.
    bool Append(std::span<const std::int16_t> samples);
    void Close();

private:
    bool WriteHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 1;
    int frequency_ = 44100;
    std::uint32_t dataBytes_ = 0;
    bool failed_ = false;
    std::vector<unsigned char> bytes_;  ///< one block on its way to the file, reused
};

}  // namespace korvel
