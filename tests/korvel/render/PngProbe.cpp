// png_probe FILE: prints the image's size, its distinct colours (bucketed) and its mean brightness.
// png_probe FILE X Y: prints the pixel at X (from the left) and Y (from the top) as "R G B".
// The end-to-end scripts judge screenshots with it.

#include <cstdio>
#include <cstdlib>
#include <set>

#include "StbImageRead.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_probe FILE [X Y]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    if (argc == 4) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        if (x < 0 || y < 0 || x >= w || y >= h) {
            std::fprintf(stderr, "png_probe: (%d, %d) is outside %dx%d\n", x, y, w, h);
            stbi_image_free(pixels);
            return 1;
        }
        const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    } else {
        std::set<int> colours;
        double sum = 0.0;
        for (long i = 0; i < static_cast<long>(w) * h; ++i) {
            const unsigned char* p = pixels + i * 3;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));  // 5 bits per channel
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
        std::printf("size %dx%d colours %zu mean %.1f\n", w, h, colours.size(), sum / (static_cast<double>(w) * h));
    }
    stbi_image_free(pixels);
    return 0;
}
