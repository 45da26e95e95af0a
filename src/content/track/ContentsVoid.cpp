// Void contents: missing lanes to ride around or jump over.
#include "content/track/ContentBuilder.h"
#include "content/track/ContentLibrary.h"

namespace dashvale::track {

// Each floor string has one letter per lane, with H for a hole. The coins here keep to lanes that
// are not holes, so they show the way through; change the two together.
void ContentLibrary::AddVoids(korvel::Engine& engine) {
    {
        ContentBuilder b(engine, "VoidMiddle", C::Void);
        b.Floor("NNHNN").CoinLine(15.0f, LANE[1], 125.0f, LANE[1], 8).CoinLine(15.0f, LANE[3], 125.0f, LANE[3], 8);
        Add(b);
    }
    {
        ContentBuilder b(engine, "VoidSides", C::Void);
        b.Floor("HNNNH").CoinLine(20.0f, 0.0f, 120.0f, 0.0f, 9);
        Add(b);
    }
    {
        ContentBuilder b(engine, "VoidStepping", C::Void);
        // Floor and roof are complementary: a lane that is a hole below is solid above, and the
        // other way round.
        b.Floor("NHNHN").Roof("HNHNH").CoinLine(20.0f, 0.0f, 120.0f, 0.0f, 6).CoinLine(30.0f, LANE[0], 110.0f, LANE[0], 5);
        Add(b);
    }
    {
        ContentBuilder b(engine, "VoidSpeedBridge", C::Void);
        b.Floor("HHSHH").CoinLine(10.0f, 0.0f, 130.0f, 0.0f, 12);
        Add(b);
    }
    {
        ContentBuilder b(engine, "VoidRampLeap", C::Void);
        b.Floor("HNHNH").Ramp(T::RampSidePipe, 30.0f, LANE[1], 28.0f).Ramp(T::RampSidePipe, 30.0f, LANE[3], 28.0f);
        b.CoinArc(36.0f, 96.0f, LANE[1], 8.0f, 6).CoinArc(36.0f, 96.0f, LANE[3], 8.0f, 6);
        Add(b);
    }
    {
        ContentBuilder b(engine, "VoidLongGap", C::Void);
        // The line crosses from lane 1 to lane 3 and passes the centre at 75, just before the
        // power-up at 80.
        b.Spanning(2).Floor("HSNSH").CoinLine(20.0f, LANE[1], 130.0f, LANE[3], 9).PowerUp(80.0f, 0.0f);
        Add(b);
    }
}

}  // namespace dashvale::track
