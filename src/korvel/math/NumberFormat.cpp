#include "korvel/math/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace korvel::math {
namespace {

// Groups past "B" take a letter for the unit and one for the tens (entry 0 of each is empty).
constexpr std::array<const char*, 10> SMALL_SUFFIXES = {"", "u", "d", "t", "q", "Q", "s", "S", "o", "n"};
constexpr std::array<const char*, 10> BIG_SUFFIXES = {"", "D", "V", "T", "q", "Q", "s", "S", "O", "N"};
/// Thousandths are all step 3 keeps; further decimals only add zeros, and a cap keeps a bad argument from
/// building a huge string.
constexpr int MAX_DECIMALS = 15;

/// The group of thousands of a positive finite number: 0 below 1000, 1 for thousands, ...
int GroupOf(double num) {
    if (num < 1000.0) return 0;
    int group = static_cast<int>(std::floor(std::log10(num))) / 3;
    // log10 may land a hair off at a power of ten; the group is what the division by 1000^group says.
    while (group > 0 && num < std::pow(1000.0, group)) --group;
    while (num >= std::pow(1000.0, group + 1)) ++group;
    return group;
}

std::string SuffixOf(int group) {
    switch (group) {
        case 0: return "";
        case 1: return "K";
        case 2: return "M";
        case 3: return "B";
        case 100: return "C";
        case 101: return "uC";
        case 102: return "dC";
        default: break;
    }
    const int i = group - 1;
    std::string suffix = SMALL_SUFFIXES[static_cast<std::size_t>(i % 10)];
    if (group >= 11) suffix += BIG_SUFFIXES[static_cast<std::size_t>(std::min(i / 10, 9))];
    return suffix;
}

std::string Decorated(std::string suffix, bool useSpace, int suffixSize, bool smallSuffix) {
    if (suffix.empty()) return suffix;
    for (char& c : suffix) {
        const auto letter = static_cast<unsigned char>(c);
        c = static_cast<char>(smallSuffix ? std::tolower(letter) : std::toupper(letter));
    }
    if (suffixSize != -1) suffix = "<size=" + std::to_string(suffixSize) + ">" + suffix + "</size>";
    if (useSpace) suffix.insert(suffix.begin(), ' ');
    return suffix;
}

/// `thousandths` / 1000 written with `decimals` decimals, cut as `rounding` says.
std::string Digits(std::int64_t thousandths, int decimals, RoundingType rounding) {
    std::int64_t shown = thousandths;
    const int kept = std::min(decimals, 3);
    if (kept < 3) {
        std::int64_t step = 1;
        for (int i = kept; i < 3; ++i) step *= 10;
        const std::int64_t rest = shown % step;
        shown /= step;
        switch (rounding) {
            case RoundingType::Up: shown += rest > 0 ? 1 : 0; break;
            case RoundingType::Down: break;
            case RoundingType::Default: shown += 2 * rest >= step ? 1 : 0; break;
        }
    }
    std::int64_t scale = 1;
    for (int i = 0; i < kept; ++i) scale *= 10;
    std::string text = std::to_string(shown / scale);
    if (decimals == 0) return text;
    std::string fraction = std::to_string(shown % scale);
    const auto width = static_cast<std::size_t>(kept);
    if (fraction.size() < width) fraction.insert(0, width - fraction.size(), '0');
    fraction.append(static_cast<std::size_t>(decimals - kept), '0');
    return text + "." + fraction;
}

}  // namespace

std::string GetNumberWithSuffix(double num, int maxPrecision, bool useSpace, int suffixSize, bool smallSuffix,
                                RoundingType rounding) {
    const bool shown = std::isfinite(num) && num > 0.0;
    const int group = shown ? GroupOf(num) : 0;
    // The value in its group, rounded to thousandths with halves to even (the default rounding mode). Below
    // 1000 in its group, so the count of thousandths stays small.
    const std::int64_t thousandths =
        shown ? static_cast<std::int64_t>(std::nearbyint(num / std::pow(1000.0, group) * 1000.0)) : 0;
    const int precision = std::clamp(maxPrecision, 0, MAX_DECIMALS);
    int decimals = 1;
    if (!shown || num <= 100.0 || thousandths >= 100000) {
        decimals = 0;
    } else if (thousandths < 10000) {
        decimals = precision;
    }
    return Digits(thousandths, decimals, rounding) + Decorated(SuffixOf(group), useSpace, suffixSize, smallSuffix);
}

}  // namespace korvel::math
