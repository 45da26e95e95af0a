#include "korvel/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace korvel {
namespace {

std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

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
        if (size > bytes.size() - body) size = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const std::uint16_t format = U16(chunk + 8);
            data.channels = U16(chunk + 10);
            data.frequency = static_cast<int>(U32(chunk + 12));
            const std::uint16_t bits = U16(chunk + 22);
            if ((format != kPcm && format != kExtensible) || bits != 16 || data.channels < 1) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            data.samples.resize(size / 2);
            for (std::size_t i = 0; i < data.samples.size(); ++i) {
                data.samples[i] = static_cast<std::int16_t>(U16(bytes.data() + body + 2 * i));
            }
            return data;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WriteWav(const std::string& path, const WavData& data) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(data.channels);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, kPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(data.frequency));
    Put32(out, static_cast<std::uint32_t>(data.frequency) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t sample : data.samples) Put16(out, static_cast<std::uint16_t>(sample));
    return static_cast<bool>(out);
}

}  // namespace korvel
