// Contents made for the curved and sloped shapes, and the finish lines.
#include <string>

#include "content/track/ContentBuilder.h"
#include "content/track/ContentLibrary.h"

namespace dashvale::track {

// Positions here are mostly derived from the builder's length, because slopes, turns and the
// spiral differ in length. The slopes come from a table, and its suffix keeps the content names
// distinct.
void ContentLibrary::AddShaped(korvel::Engine& engine) {
    const struct {
        const char* suffix;
        C type;
        S shape;
    } slopes[] = {{"S", C::DownhillS, S::DownhillS}, {"M", C::DownhillM, S::DownhillM}, {"L", C::DownhillL, S::DownhillL}};
    // Per slope length a speed run and a cone slalom, spaced by the slope's own length.
    for (const auto& slope : slopes) {
        {
            ContentBuilder b(engine, std::string("DownhillSpeed") + slope.suffix, slope.type, slope.shape);
            // The cast rounds down: a length of 110 gives 7 coins, 170 gives 12 and 240 gives 17.
            b.Floor("NSSSN").CoinLine(10.0f, 0.0f, b.length() - 10.0f, 0.0f, static_cast<int>(b.length() / 14.0f));
            Add(b);
        }
        {
            ContentBuilder b(engine, std::string("DownhillSlalom") + slope.suffix, slope.type, slope.shape);
            // Rounding down keeps the gates on the slope. A length of 110 gives 3 gates, at 25, 60
            // and 95; the last one is always at least 10 units before the end.
            const int gates = static_cast<int>(b.length() / 35.0f);
            for (int i = 0; i < gates; ++i) {
                const float at = 25.0f + 35.0f * i;
                b.Obstacle(T::Cone, at, i % 2 == 0 ? LANE[1] * 0.6f : LANE[3] * 0.6f, 4.0f);
                // The coins take the lane opposite the cone, from 6 units before it to 6 after, so
                // they mark the way past.
                b.CoinLine(at - 6.0f, i % 2 == 0 ? LANE[3] * 0.5f : LANE[1] * 0.5f, at + 6.0f,
                           i % 2 == 0 ? LANE[3] * 0.5f : LANE[1] * 0.5f, 3);
            }
            b.Floor("SNNNS");
            Add(b);
        }
    }
    {
        // Made for a right turn; a left turn shows it mirrored.
        ContentBuilder b(engine, "TurnWallCoins", C::Turn, S::TurnRight);
        b.AlsoOn(S::TurnLeft).Floor("NNNSS").CoinLine(10.0f, LANE[3], b.length() - 10.0f, LANE[4] + 8.0f, 10);
        Add(b);
    }
    {
        ContentBuilder b(engine, "TurnInsideCones", C::Turn, S::TurnRight);
        b.AlsoOn(S::TurnLeft).Floor("SNNNN");
        for (int i = 0; i < 4; ++i) b.Obstacle(T::Cone, 20.0f + 25.0f * i, LANE[3] * 0.7f, 4.0f);
        b.CoinLine(15.0f, LANE[1], b.length() - 15.0f, LANE[1], 8);
        Add(b);
    }
    {
        ContentBuilder b(engine, "TurnRoofed", C::Turn, S::TurnRight);
        // The key lies 6 units beyond lane 4, while the coin line at 60 is still on its way from
        // the centre to that lane. Taking it means leaving the coins.
        b.AlsoOn(S::TurnLeft).Roof("NNNNN").CoinLine(15.0f, 0.0f, b.length() - 15.0f, LANE[4], 9).Key(60.0f, LANE[4] + 6.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "SpiralCoins", C::Spiral, S::Spiral);
        b.CoinLine(15.0f, 0.0f, b.length() - 15.0f, 0.0f, 20);
        Add(b);
    }
    {
        ContentBuilder b(engine, "SpiralWallRide", C::Spiral, S::Spiral);
        // The two lines meet at half length, 10 units beyond lane 4, and must share that point to
        // look unbroken. The power-up sits in the centre at the same distance, where the coins are
        // furthest from it.
        b.CoinLine(15.0f, LANE[3], b.length() / 2.0f, LANE[4] + 10.0f, 10).CoinLine(b.length() / 2.0f, LANE[4] + 10.0f,
                                                                               b.length() - 15.0f, LANE[3], 10);
        b.PowerUp(b.length() / 2.0f, 0.0f);
        Add(b);
    }
}

void ContentLibrary::AddFinishLines(korvel::Engine& engine) {
    {
        ContentBuilder b(engine, "FinishCoinShower", C::Obstacles, S::Finish);
        b.AlsoOn(S::DownhillFinish).Fixed();
        for (int lane = 1; lane < 4; ++lane) b.CoinLine(10.0f, LANE[lane], 40.0f, LANE[lane], 4);
        Add(b);
    }
    {
        ContentBuilder b(engine, "FinishConeAlley", C::Obstacles, S::Finish);
        b.AlsoOn(S::DownhillFinish).Fixed();
        for (int i = 0; i < 3; ++i) {
            // Pairs of cones at 12, 22 and 32 leave the centre open for the coin line.
            b.Obstacle(T::Cone, 12.0f + 10.0f * i, -6.0f, 3.0f).Obstacle(T::Cone, 12.0f + 10.0f * i, 6.0f, 3.0f);
        }
        b.CoinLine(8.0f, 0.0f, 40.0f, 0.0f, 5);
        Add(b);
    }
}

}  // namespace dashvale::track
