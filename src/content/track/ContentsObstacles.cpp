// Obstacle contents: things to weave around on an open wide pipe.
#include "content/track/ContentBuilder.h"
#include "content/track/ContentLibrary.h"

namespace dashvale::track {

// Each block fills one builder and hands it to Add before the builder goes out of scope. A
// placement's first two numbers are the distance along the piece and the position across it.
void ContentLibrary::AddObstacles(korvel::Engine& engine) {
    {
        ContentBuilder b(engine, "ConeSlalom", C::Obstacles);
        // Cones stand at 18, 34, 50 and so on to 114. The coin line below runs from 26 to 106, the
        // midpoints of the first and last gaps between them.
        for (int i = 0; i < 7; ++i) b.Obstacle(T::Cone, 18.0f + 16.0f * i, i % 2 == 0 ? -4.0f : 4.0f, 4.0f);
        b.CoinLine(26.0f, 0.0f, 106.0f, 0.0f, 6);
        Add(b);
    }
    {
        ContentBuilder b(engine, "BarrelRows", C::Obstacles);
        // Each row leaves one lane open, a different one each time.
        const int open[] = {1, 3, 2, 0};
        // The row count must match the length of open, which is read once per row. Rows stand at
        // 25, 53, 81 and 109.
        for (int row = 0; row < 4; ++row) {
            for (int lane = 0; lane < 5; ++lane) {
                if (lane != open[row]) b.Obstacle(T::Barrel, 25.0f + 28.0f * row, LANE[lane] * 0.8f);
            }
            // Uses the barrels' own 0.8 factor, so the coins lie in the gap: for row 0, from 21 to
            // 29 in lane 1.
            b.CoinLine(25.0f + 28.0f * row - 4.0f, LANE[open[row]] * 0.8f, 25.0f + 28.0f * row + 4.0f, LANE[open[row]] * 0.8f, 2);
        }
        Add(b);
    }
    {
        ContentBuilder b(engine, "BoxStacks", C::Obstacles);
        b.Floor("NNSNN");
        for (int i = 0; i < 5; ++i) {
            b.Obstacle(T::Box, 20.0f + 24.0f * i, i % 2 == 0 ? LANE[1] : LANE[3]);
            b.Obstacle(T::Box, 24.0f + 24.0f * i, i % 2 == 0 ? LANE[0] : LANE[4]);
        }
        b.PowerUp(70.0f, 0.0f);
        Add(b);
    }
    {
        ContentBuilder b(engine, "RoadBlockers", C::Obstacles);
        for (int i = 0; i < 4; ++i) {
            b.Obstacle(T::RoadBlocker, 22.0f + 30.0f * i, i % 2 == 0 ? -3.4f : 3.4f, 7.0f);
            // A pole follows 14 units after its blocker: in lane 3 after one at -3.4, in lane 1
            // after one at 3.4.
            b.Obstacle(T::Pole, 36.0f + 30.0f * i, i % 2 == 0 ? LANE[3] : LANE[1], 3.0f);
        }
        b.Key(120.0f, LANE[4]);
        Add(b);
    }
    {
        ContentBuilder b(engine, "BlockGates", C::Obstacles);
        b.Floor("NSNSN");
        b.Obstacle(T::BlockCenter, 30.0f, 0.0f, 7.0f).Obstacle(T::BlockSide, 60.0f, LANE[1]).Obstacle(T::BlockSide, 60.0f, LANE[3]);
        b.Obstacle(T::BlockCenterSpeed, 95.0f, 0.0f, 7.0f);
        b.CoinLine(50.0f, 0.0f, 75.0f, 0.0f, 5);
        Add(b);
    }
    {
        ContentBuilder b(engine, "MixedClutter", C::Obstacles);
        const float spots[][2] = {{20, -3}, {40, 4}, {60, -5}, {80, 2}, {100, -2}, {120, 5}};
        for (const auto& spot : spots) b.OneOf({T::Box, T::Barrel, T::Cone, T::Pole}, spot[0], spot[1]);
        b.CoinLine(30.0f, LANE[3], 110.0f, LANE[1], 8);
        Add(b);
    }
    {
        ContentBuilder b(engine, "TunnelWalls", C::Obstacles);
        b.Roof("NNNNN").Floor("SNNNS");
        b.Obstacle(T::CrossWall, 70.0f, 0.0f, 8.0f);
        b.Obstacle(T::MovingWall, 35.0f, -3.0f).Obstacle(T::MovingWall, 105.0f, 3.0f);
        b.CoinLine(20.0f, LANE[0], 120.0f, LANE[0], 8).CoinLine(20.0f, LANE[4], 120.0f, LANE[4], 8);
        Add(b);
    }
}

}  // namespace dashvale::track
