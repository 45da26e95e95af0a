#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "config/GameConfigSource.h"
#include "config/ScopedGameConfig.h"
#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"

namespace dashvale::fuzz {

/// The input as text, exactly as a file or a remote document would hand it over.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A failed property: says which and stops, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

/// Keeps the game's log out of the fuzzer's output; each input starts with an empty record of messages.
inline korvel::LogCapture& QuietLog() {
    static korvel::LogCapture capture;
    return capture;
}

/// A data folder for the readers that only read files, on a memory file system where there is one so that the
/// game's flushed writes cost little. Removed when the fuzzer exits normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "dashvale-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder");
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// Empties the scratch folder, so one input's files (a kept-aside ".invalid" copy) never meet the next input.
inline void ClearScratchFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

/// Puts the bytes in place as damage from outside would: a plain write, not the game's atomic one.
inline void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write the scratch file");
}

inline std::string ReadText(const std::filesystem::path& path) {
    return korvel::AtomicFile::Read(path).value_or(std::string());
}

/// Serves a tuning record of the fuzzer's making, as the SDK serves the delivered one.
using FuzzGameConfig = testing::ScopedGameConfig;

}  // namespace dashvale::fuzz
