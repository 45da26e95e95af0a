#include "track/TrackRhythm.h"

#include <cctype>

#include "config/NorvanGameConfig.h"
#include "korvel/math/Random.h"

namespace dashvale {

TrackRhythm::Beat TrackRhythm::Read(char code, TrackPiece::TrackShapeType lastShape) {
    using Shape = TrackPiece::TrackShapeType;
    using Content = TrackPieceContent::TrackPieceContentType;
    const unsigned char byte = static_cast<unsigned char>(code);
    Beat beat;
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
            if (lastShape == Shape::TurnLeft) {
                beat.shape = Shape::TurnRight;
            } else if (lastShape == Shape::TurnRight) {
                beat.shape = Shape::TurnLeft;
            } else {
                beat.shape = korvel::Random::value() < 0.5f ? Shape::TurnLeft : Shape::TurnRight;
            }
            break;
        default: break;
    }
    return beat;
}

int TrackRhythm::PieceCount(const NorvanGameConfig& config, bool bonus, int basicLevel) {
    int count = config.trackBonusLength;
    if (!bonus) {
        const int growth = config.trackLengthIncreasePeriod == 0
                               ? 0
                               : basicLevel / config.trackLengthIncreasePeriod * config.trackLengthIncreaseBy;
        count = config.trackMinLength + growth;
        if (count >= config.trackMaxLength) count = config.trackMaxLength;
    }
    return count < 2 ? 1 : count;
}

}  // namespace dashvale
