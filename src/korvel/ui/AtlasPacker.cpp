/*
 * Fills a shelf left to right, then starts the next one past its tallest member.
 */
#include "korvel/ui/AtlasPacker.h"

#include <algorithm>

namespace korvel {

std::optional<AtlasPacker::Place> AtlasPacker::Allocate(int width, int height) {
    const int w = width + padding_ * 2, h = height + padding_ * 2;
    if (w > width_) return std::nullopt;
    // The new shelf stays open even if the height check then fails, so a retry after Grow
    // continues there.
    if (shelfX_ + w > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > height_) return std::nullopt;
    const Place place{shelfX_ + padding_, shelfY_ + padding_};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return place;
}

}  // namespace korvel
