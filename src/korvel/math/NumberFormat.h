#pragma once

#include <string>

namespace korvel::math {

/// How the shown digits are cut when the number has more of them than the format keeps.
enum class RoundingType { Default = 0, Up = 1, Down = 2 };

/// The short number format of counters and prices: the number in thousands, millions, ... with a suffix
/// ("K", "M", "B", "T", then the long-scale letters up to "dC"), e.g. 57, 999, 1.0K, 12.3K, 123K, 2.5M.
///
/// Below 10 in its group a number keeps `maxPrecision` decimals, below 100 one decimal, otherwise none; a
/// number of at most 100 shows whole. The value is first rounded to thousandths of its group (halves to even),
/// then cut to the shown digits: `Default` rounds halves up, `Up` and `Down` take the ceiling or the floor.
/// `smallSuffix` writes the suffix in lower case (else upper case), `suffixSize` other than -1 wraps it in a
/// `<size=N>` tag and `useSpace` puts a blank before it. Zero, negative numbers, NaN and infinities show as 0.
std::string GetNumberWithSuffix(double num, int maxPrecision = 1, bool useSpace = false, int suffixSize = -1,
                                bool smallSuffix = false, RoundingType rounding = RoundingType::Default);

}  // namespace korvel::math
