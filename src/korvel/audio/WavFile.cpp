/*
 * Reads a whole file into memory and walks its RIFF chunks until a 16-bit PCM format and then the
 * sample data have turned up; writing is left to `WavWriter`.
 */
#include "korvel/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "korvel/audio/WavWriter.h"

namespace korvel {
namespace {

// The top byte is widened to unsigned first, since 0x80 or more shifted by 24 does not fit a
// signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<WavData> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavData data;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        // A writer that was stopped early leaves the size unset; the data then runs to the end of the file.
        std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees `body` is within the file, so the subtraction cannot wrap,
        // and the clamp keeps the reads below in bounds.
        if (size > bytes.size() - body) size = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const std::uint16_t format = U16(chunk + 8);
            data.channels = U16(chunk + 10);
            data.frequency = static_cast<int>(U32(chunk + 12));
            const std::uint16_t bits = U16(chunk + 22);
            if ((format != kPcm && format != kExtensible) || bits != 16 || data.channels < 1) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // An odd last byte is dropped: 5 bytes give 2 samples.
            data.samples.resize(size / 2);
            for (std::size_t i = 0; i < data.samples.size(); ++i) {
                data.samples[i] = static_cast<std::int16_t>(U16(bytes.data() + body + 2 * i));
            }
            return data;
        }
        // Chunks are padded to an even length: 5 bytes of content starting at 20 put the next
        // chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WriteWav(const std::string& path, const WavData& data) {
    WavWriter writer;
    if (!writer.Open(path, data.channels, data.frequency) || !writer.Append(data.samples)) return false;
    writer.Close();
    return true;
}

}  // namespace korvel
