#pragma once

#include <string_view>

namespace dashvale {

/// The English ordinal suffix of a race place: "st", "nd", "rd" after a last digit 1, 2, 3 unless the tens
/// digit is 1 (11th, 12th, 13th), "th" otherwise.
std::string_view OrdinalSuffix(int number);

}  // namespace dashvale
