/*
 * Turns single rhythm characters into piece descriptions and works out how many pieces a level
 * gets. Read looks only at the character and the shape before it, so a caller walking a string has
 * to pass each result's shape into the next call for turns to alternate. The functions keep no
 * state of their own, but a turn that doesn't follow another turn draws from the shared random
 * generator.
 */
#include "track/TrackRhythm.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "config/NorvanGameConfig.h"
#include "korvel/math/Random.h"

namespace dashvale {

TrackRhythm::Beat TrackRhythm::Read(char code, TrackPiece::TrackShapeType lastShape) {
    using Shape = TrackPiece::TrackShapeType;
    using Content = TrackPieceContent::TrackPieceContentType;
    // The cctype functions are undefined for negative values, which a plain char can hold, hence
    // the unsigned byte.
    const unsigned char byte = static_cast<unsigned char>(code);
    Beat beat;
    // Taken before the switch folds the case away. Digits have no case, so the downhill codes '1'
    // to '3' come out without a roof.
    beat.enableRoof = std::isupper(byte) != 0;
    switch (std::toupper(byte)) {
        case '1': beat = {Shape::DownhillS, Content::DownhillS, beat.enableRoof}; break;
        case '2': beat = {Shape::DownhillM, Content::DownhillM, beat.enableRoof}; break;
        case '3': beat = {Shape::DownhillL, Content::DownhillL, beat.enableRoof}; break;
        case 'C': beat.contentType = Content::Coins; break;
        case 'J': beat.contentType = Content::BigJump; break;
        case 'O': beat.contentType = Content::Obstacles; break;
        case 'R': beat.contentType = Content::Ramps; break;
        case 'V': beat.contentType = Content::Void; break;
        case 'S': beat = {Shape::Spiral, Content::Spiral, beat.enableRoof}; break;
        case 'T':
            beat.contentType = Content::Turn;
            // After a turn no random number is drawn: in "TT" following a plain piece, a first
            // turn to the left makes the second one go right.
            if (lastShape == Shape::TurnLeft) {
                beat.shape = Shape::TurnRight;
            } else if (lastShape == Shape::TurnRight) {
                beat.shape = Shape::TurnLeft;
            } else {
                beat.shape = korvel::Random::value() < 0.5f ? Shape::TurnLeft : Shape::TurnRight;
            }
            break;
        // E and unlisted characters keep the Beat defaults, a wide pipe without content, with the
        // roof still following the case.
        default: break;
    }
    return beat;
}

bool TrackRhythm::IsKnownCode(char code) {
    // Upper case only, since the argument is folded first. A new case in Read needs its character
    // here too; E is listed although Read handles it by default.
    constexpr std::string_view known = "123CJORSTVE";
    return known.find(static_cast<char>(std::toupper(static_cast<unsigned char>(code)))) != std::string_view::npos;
}

int TrackRhythm::PieceCount(const NorvanGameConfig& config, bool bonus, int basicLevel) {
    // Widened: the level comes from the save and the factors from tuning, so the product can leave the int range
    // (and the smallest int divided by -1 traps).
    std::int64_t count = config.trackBonusLength;
    if (!bonus) {
        const std::int64_t period = config.trackLengthIncreasePeriod;
        // The division drops the remainder, so growth comes in steps: level 7 with period 3 and
        // increase 2 gives 7 / 3 = 2 steps, 4 extra pieces. A period of 0 means no growth.
        const std::int64_t growth = period == 0 ? 0 : std::int64_t{basicLevel} / period * config.trackLengthIncreaseBy;
        count = std::min<std::int64_t>(config.trackMinLength + growth, config.trackMaxLength);
    }
    // Zero and negative counts from the tuning also end up as 1.
    return count < 2 ? 1 : static_cast<int>(count);
}

}  // namespace dashvale
