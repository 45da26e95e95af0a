// Ramps, big jumps and coin contents: the pieces where the player flies and collects.
#include "content/track/ContentBuilder.h"
#include "content/track/ContentLibrary.h"

namespace dashvale::track {
namespace {

/// Along-track place of a ramp that must begin where its piece begins (half its length in).
constexpr float RAMP_AT_START = 3.5f;

}  // namespace

// Ramps and coins are placed independently, so moving a ramp means moving its arc too. Plain ramps
// start their arc 6 units past the ramp's own position, as with 40 and 46 just below.
void ContentLibrary::AddRampsAndJumps(korvel::Engine& engine) {
    {
        ContentBuilder b(engine, "MidRamp", C::Ramps);
        b.Ramp(T::RampMidPipeBasic, 40.0f, 0.0f).CoinArc(46.0f, 86.0f, 0.0f, 7.0f, 7);
        b.Ramp(T::RampMidPipeBasic, 105.0f, 0.0f).CoinArc(111.0f, 138.0f, 0.0f, 5.0f, 5);
        Add(b);
    }
    {
        ContentBuilder b(engine, "SideRamps", C::Ramps);
        b.Ramp(T::RampSidePipe, 35.0f, LANE[1]).Ramp(T::RampSidePipe, 75.0f, LANE[3]).Ramp(T::RampSidePipe, 115.0f, LANE[1]);
        b.CoinArc(41.0f, 66.0f, LANE[1], 6.0f, 5).CoinArc(81.0f, 106.0f, LANE[3], 6.0f, 5);
        Add(b);
    }
    {
        ContentBuilder b(engine, "FullRampSpeed", C::Ramps);
        // The magnet lies at 40, ahead of both the ramp at 70 and the arc that starts at 76, so it
        // can be picked up before the coins it helps with.
        b.Floor("NNSNN").Ramp(T::RampFullPipe, 70.0f, 0.0f, 28.0f).CoinArc(76.0f, 126.0f, 0.0f, 10.0f, 9);
        b.PowerUp(40.0f, 0.0f, Kind::Magnet);
        Add(b);
    }
    {
        ContentBuilder b(engine, "RampOverHole", C::Ramps);
        // The hole spans the whole piece, so the ramp sits right at its start: a racer driving straight on
        // meets the ramp, never the hole.
        b.Floor("NNHNN").Ramp(T::RampMidSidePipe, RAMP_AT_START, 0.0f, 26.0f);
        // After the arc ends at 64 the coins move to lanes 1 and 3, because the centre lane is
        // still a hole there.
        b.CoinArc(10.0f, 64.0f, 0.0f, 9.0f, 8).CoinLine(90.0f, LANE[1], 130.0f, LANE[1], 4).CoinLine(90.0f, LANE[3], 130.0f, LANE[3], 4);
        Add(b);
    }
    {
        ContentBuilder b(engine, "RampWedges", C::Ramps);
        b.Obstacle(T::BlockCenterWedge, 30.0f, 0.0f).Obstacle(T::BlockSideWedge, 65.0f, LANE[1]);
        b.Obstacle(T::BlockSideWedge, 65.0f, LANE[3]).Obstacle(T::BlockDoubleWedge, 105.0f, 0.0f);
        b.CoinArc(34.0f, 58.0f, 0.0f, 5.0f, 4).Key(110.0f, 0.0f, 9.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "BigJumpGap", C::BigJump);
        // The centre lane is a hole here as well, so this ramp also has to sit at the very start
        // of the piece.
        b.Floor("HNHNH").Ramp(T::RampFullPipe, RAMP_AT_START, 0.0f, 32.0f).CoinArc(10.0f, 108.0f, 0.0f, 18.0f, 12);
        // Hangs near the middle of the arc, (10 + 108) / 2 = 59, and slightly above its height of
        // 18. Change it together with the arc.
        b.Key(58.0f, 0.0f, 19.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "BigJumpLong", C::BigJump);
        // Even with a span of 2, the positions in this block stay below 140, the length PiecePath
        // gives a single wide pipe.
        b.Spanning(2).Floor("NNSNN").Ramp(T::RampFullPipe, 110.0f, 0.0f, 34.0f);
        b.CoinLine(20.0f, 0.0f, 100.0f, 0.0f, 8).CoinArc(116.0f, 139.0f, 0.0f, 10.0f, 4);
        b.PowerUp(60.0f, LANE[1], Kind::Weapon);
        Add(b);
    }
    {
        ContentBuilder b(engine, "BigJumpTwin", C::BigJump);
        b.Ramp(T::RampMidPipe, 30.0f, -4.0f, 30.0f).Ramp(T::RampMidPipe, 30.0f, 4.0f, 30.0f);
        b.CoinArc(36.0f, 110.0f, -4.0f, 15.0f, 8).CoinArc(36.0f, 110.0f, 4.0f, 15.0f, 8);
        Add(b);
    }
}

void ContentLibrary::AddCoins(korvel::Engine& engine) {
    {
        ContentBuilder b(engine, "CoinLineMiddle", C::Coins);
        b.CoinLine(15.0f, 0.0f, 125.0f, 0.0f, 12);
        Add(b);
    }
    {
        ContentBuilder b(engine, "CoinZigZag", C::Coins);
        b.Floor("NSNSN");
        // Each leg starts in the lane where the one before it ended, after a gap of 5 units, so
        // the three read as one path.
        b.CoinLine(10.0f, LANE[1], 45.0f, LANE[3], 5).CoinLine(50.0f, LANE[3], 85.0f, LANE[1], 5).CoinLine(90.0f, LANE[1], 125.0f, LANE[3], 5);
        Add(b);
    }
    {
        ContentBuilder b(engine, "CoinWallRide", C::Coins);
        // The second line picks up in lane 0 and drifts 6 units further out, up the wall. The
        // power-up at 100 lies in the centre, so a racer has to choose between the two.
        b.Floor("SNNNN").CoinLine(15.0f, LANE[1], 60.0f, LANE[0], 5).CoinLine(65.0f, LANE[0], 130.0f, LANE[0] - 6.0f, 7);
        b.PowerUp(100.0f, 0.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "CoinSpeedLanes", C::Coins);
        b.Floor("SNSNS").CoinLine(20.0f, LANE[0], 120.0f, LANE[0], 6).CoinLine(20.0f, 0.0f, 120.0f, 0.0f, 6);
        b.CoinLine(20.0f, LANE[4], 120.0f, LANE[4], 6);
        Add(b);
    }
    {
        ContentBuilder b(engine, "CoinTunnel", C::Coins);
        b.Roof("NNNNN").Floor("NNSNN").CoinLine(10.0f, 0.0f, 130.0f, 0.0f, 10);
        b.CoinLine(40.0f, 40.0f, 100.0f, 40.0f, 5).Key(70.0f, 0.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "CoinHops", C::Coins);
        // The second hop repeats this one 60 units later: ramp 25 becomes 85 and arc 31 to 61
        // becomes 91 to 121.
        b.Ramp(T::RampMidPipeBasic, 25.0f, 0.0f).CoinArc(31.0f, 61.0f, 0.0f, 5.0f, 5);
        b.Ramp(T::RampMidPipeBasic, 85.0f, 0.0f).CoinArc(91.0f, 121.0f, 0.0f, 5.0f, 5);
        Add(b);
    }
}

}  // namespace dashvale::track
