#pragma once

#include <optional>

namespace korvel {

/// Places rectangles into a fixed-size sheet on shelves (rows as tall as their tallest member). Good enough
/// for glyphs and icons, which come in runs of similar heights.
class AtlasPacker {
public:
    struct Place {
        int x = 0, y = 0;
    };
    AtlasPacker(int width, int height, int padding = 1) : width_(width), height_(height), padding_(padding) {}

    std::optional<Place> Allocate(int width, int height);
    /// More room at the top, after the sheet doubled in height.
    void Grow(int height) { height_ = height; }
    void Clear() { shelfY_ = shelfX_ = shelfHeight_ = 0; }
    /// The rows the shelves so far reach up to, padding included.
    int usedHeight() const { return shelfY_ + shelfHeight_; }

private:
    int width_, height_, padding_;
    int shelfY_ = 0, shelfX_ = 0, shelfHeight_ = 0;
};

}  // namespace korvel
