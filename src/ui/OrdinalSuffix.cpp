#include "ui/OrdinalSuffix.h"

namespace dashvale {

std::string_view OrdinalSuffix(int number) {
    // Negative places do not occur; their digits still read the English way rather than failing.
    const unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    const unsigned last = magnitude % 10u;
    const unsigned tens = (magnitude / 10u) % 10u;
    if (tens == 1u) return "th";
    switch (last) {
        case 1u: return "st";
        case 2u: return "nd";
        case 3u: return "rd";
        default: return "th";
    }
}

}  // namespace dashvale
