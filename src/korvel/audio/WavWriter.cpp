/*
 * Writes a fixed-size header followed by little-endian samples, and rewrites the header after each
 * block so its sizes match the data. `Open` starts with a header for no data, `Append` adds blocks
 * and `Close` brings the header up to date a last time. A failure sticks until the next `Open`.
 */
#include "korvel/audio/WavWriter.h"

#include <algorithm>
#include <limits>

namespace korvel {
namespace {

// 12 bytes of RIFF opening, 24 of format chunk and 8 of data chunk head; `WriteHeader` has to fill
// exactly this many.
constexpr long kHeaderBytes = 44;
constexpr std::uint16_t kPcm = 1;
/// The RIFF size field counts the header after itself too, so the data may fill the rest of 32 bits.
constexpr std::uint32_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - (kHeaderBytes - 8);

void Put16(unsigned char*& at, std::uint16_t v) {
    *at++ = static_cast<unsigned char>(v & 0xFF);
    *at++ = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char*& at, std::uint32_t v) {
    Put16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(at, static_cast<std::uint16_t>(v >> 16));
}
// The fifth character is the literal's terminating zero, which is not copied.
void PutTag(unsigned char*& at, const char (&tag)[5]) { at = std::copy(tag, tag + 4, at); }

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int channels, int frequency) {
    Close();
    // At least one channel, because `Append` divides by this.
    channels_ = std::clamp(channels, 1, 8);
    frequency_ = std::max(frequency, 1);
    dataBytes_ = 0;
    failed_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    if (!WriteHeader()) {
        Close();
        return false;
    }
    return true;
}

bool WavWriter::WriteHeader() {
    const auto channels = static_cast<std::uint16_t>(channels_);
    const auto frequency = static_cast<std::uint32_t>(frequency_);
    unsigned char header[kHeaderBytes];
    unsigned char* at = header;
    PutTag(at, "RIFF");
    Put32(at, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes_);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, 16);
    Put16(at, kPcm);
    Put16(at, channels);
    Put32(at, frequency);
    // Bytes per second: 48000 Hz in stereo gives 192000.
    Put32(at, frequency * channels * 2u);
    Put16(at, static_cast<std::uint16_t>(channels * 2u));
    Put16(at, 16);
    PutTag(at, "data");
    Put32(at, dataBytes_);
    // Going back to the end matters: the next block would otherwise overwrite the samples right
    // after the header.
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header &&
           std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
}

bool WavWriter::Append(std::span<const std::int16_t> samples) {
    if (!file_ || failed_) return false;
    // Only whole frames are kept: 5 stereo samples become 4.
    const std::size_t whole = samples.size() / static_cast<std::size_t>(channels_) * static_cast<std::size_t>(channels_);
    if (whole == 0) return true;
    // Compared with the room left, as adding to the 32-bit count first could wrap.
    if (whole * 2 > kMaxDataBytes - dataBytes_) {
        failed_ = true;
        return false;
    }
    // Little-endian on disk whatever the machine.
    bytes_.resize(whole * 2);
    unsigned char* at = bytes_.data();
    for (std::size_t i = 0; i < whole; ++i) Put16(at, static_cast<std::uint16_t>(samples[i]));
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
        failed_ = true;
        return false;
    }
    // Counted only after a complete write, so the header does not claim a block that was cut
    // short.
    dataBytes_ += static_cast<std::uint32_t>(bytes_.size());
    if (!WriteHeader()) failed_ = true;
    return !failed_;
}

void WavWriter::Close() {
    if (!file_) return;
    if (!failed_) WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace korvel
