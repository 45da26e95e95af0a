#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sound/Synth.h"

namespace dashvale::testing {

/// Simple measures of a sound, enough to tell a chime from a thud and a rising pitch from a falling one.
struct SoundMeasures {
    /// Zero crossings per second over [from, to) of the samples, a rough measure of pitch and brightness.
    template <class Sample>
    static double CrossingRate(const std::vector<Sample>& samples, std::size_t from, std::size_t to) {
        int crossings = 0;
        for (std::size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        return to > from ? crossings * double(sound::kSampleRate) / double(to - from) : 0.0;
    }

    /// The stretch between the first and last samples above a tenth of the peak.
    template <class Sample>
    static std::pair<std::size_t, std::size_t> Sounding(const std::vector<Sample>& samples) {
        double peak = 0.0;
        for (Sample s : samples) peak = std::max(peak, std::abs(double(s)));
        std::size_t first = samples.size(), last = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(double(samples[i])) < 0.1 * peak) continue;
            first = std::min(first, i);
            last = i;
        }
        return {first, last + 1};
    }

    template <class Sample>
    static int Peak(const std::vector<Sample>& samples) {
        int peak = 0;
        for (Sample s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    /// The largest jump from one sample to the next.
    template <class Sample>
    static int LargestStep(const std::vector<Sample>& samples) {
        int step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(int(samples[i]) - int(samples[i - 1])));
        return step;
    }
};

}  // namespace dashvale::testing
