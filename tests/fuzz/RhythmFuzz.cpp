// The rhythm reader: a rhythm string of any bytes, and the piece count for any level and length tuning.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "config/NorvanGameConfig.h"
#include "track/TrackRhythm.h"
#include "FuzzSupport.h"

namespace {

using dashvale::TrackRhythm;
using Shape = dashvale::TrackPiece::TrackShapeType;
using Content = dashvale::TrackPieceContent::TrackPieceContentType;

bool IsTurn(Shape shape) { return shape == Shape::TurnLeft || shape == Shape::TurnRight; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dashvale::fuzz::QuietLog().Clear();
    FuzzedDataProvider input(data, size);

    // The length fields arrive in the tuning document, so they pass through its reader (and its ranges).
    nlohmann::json lengths = nlohmann::json::object();
    for (const char* key : {"trackMinLength", "trackMaxLength", "trackBonusLength", "trackLengthIncreaseBy",
                            "trackLengthIncreasePeriod"}) {
        lengths[key] = input.ConsumeIntegral<int>();
    }
    const dashvale::NorvanGameConfig config = dashvale::NorvanGameConfig::FromJson(lengths.dump());
    // The level comes from the save, which any value can reach.
    const int basicLevel = input.ConsumeIntegral<int>();
    const bool bonus = input.ConsumeBool();
    if (TrackRhythm::PieceCount(config, bonus, basicLevel) < 1) dashvale::fuzz::Fail("no pieces");

    const std::string rhythm = input.ConsumeRemainingBytesAsString();
    Shape last = Shape::WidePipe;
    for (const char code : rhythm) {
        const TrackRhythm::Beat beat = TrackRhythm::Read(code, last);
        if (static_cast<int>(beat.shape) < 0 || static_cast<int>(beat.shape) >= dashvale::TrackPiece::SHAPE_COUNT) {
            dashvale::fuzz::Fail("a shape outside the enumeration");
        }
        if (static_cast<int>(beat.contentType) < 0) dashvale::fuzz::Fail("a content type outside the enumeration");
        // Two turns in a row bend opposite ways, so the track never curls into itself.
        if (IsTurn(beat.shape) && IsTurn(last) && beat.shape == last) dashvale::fuzz::Fail("a turn repeats its bend");
        if (beat.contentType == Content::Turn && !IsTurn(beat.shape)) dashvale::fuzz::Fail("a turn without a bend");
        last = beat.shape;
    }
    return 0;
}
