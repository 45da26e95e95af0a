#pragma once

#include <string_view>

#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"

namespace dashvale {

struct NorvanGameConfig;

/// Reading rhythm strings: each character names a piece kind, and its case says whether the piece has a
/// roof. Also the number of generated pieces a level gets.
class TrackRhythm {
public:
    struct Beat {
        TrackPiece::TrackShapeType shape = TrackPiece::TrackShapeType::WidePipe;
        TrackPieceContent::TrackPieceContentType contentType = TrackPieceContent::TrackPieceContentType::None;
        bool enableRoof = false;
    };

    /// The piece for one character. A turn bends the other way from a turn right before it (`lastShape`),
    /// else a random way, drawn from the shared generator.
    static Beat Read(char code, TrackPiece::TrackShapeType lastShape);
    /// Whether `code` is one a designer writes on purpose: the piece codes, or E for a plain piece (what the
    /// built-in rhythms use). `Read` takes any character; this is for checking delivered rhythms.
    static bool IsKnownCode(char code);
    /// Generated pieces between the intro and the outro; at least one.
    static int PieceCount(const NorvanGameConfig& config, bool bonus, int basicLevel);
};

}  // namespace dashvale
