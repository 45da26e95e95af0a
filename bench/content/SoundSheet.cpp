// Writes every sound of the library into one WAV file, a second of silence apart and in name order, and lists
// where each starts: `dashvale_sound_sheet OUT.wav`. Loops are played three times over, to hear their seams.

#include <cstdio>

#include "content/sound/SoundLibrary.h"
#include "korvel/audio/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
        return 2;
    }
    const auto& library = dashvale::sound::SoundLibrary::Shared();
    korvel::WavData sheet;
    sheet.frequency = 22050;
    for (const auto& [name, clips] : library.groups()) {
        for (const auto& clip : clips) {
            std::printf("%8.2f s  %s\n", static_cast<double>(sheet.samples.size()) / sheet.frequency, clip->name().c_str());
            const int repeats = library.IsLoop(name) ? 3 : 1;
            for (int i = 0; i < repeats; ++i) sheet.samples.insert(sheet.samples.end(), clip->samples().begin(), clip->samples().end());
            sheet.samples.insert(sheet.samples.end(), static_cast<std::size_t>(sheet.frequency), 0);
        }
    }
    if (!korvel::WriteWav(argv[1], sheet)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
