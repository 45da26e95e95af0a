/*
 * Turns hand-written tables of content names into the sets and tutorial levels the game draws its
 * track from. Names are resolved against the library as the tables are built, so the library must
 * be filled beforehand. Normal, finish line and bonus sets go through Set, which collects contents
 * for a starting level, while tutorials go through Tutorial, which lays out an exact sequence of
 * pieces. An unknown name is logged by the library and does not stop the build.
 */
#include "content/track/ContentSets.h"

#include <initializer_list>
#include <string>

#include "content/track/ContentLibrary.h"

namespace dashvale::track {

namespace {

using Shape = TrackPiece::TrackShapeType;

/// Every level needs something of each kind a rhythm may ask for; these come first in every normal set.
const std::initializer_list<const char*> kShapedBasics = {
    "DownhillSpeedS", "DownhillSlalomS", "DownhillSpeedM", "DownhillSlalomM", "DownhillSpeedL",
    "DownhillSlalomL", "TurnWallCoins",  "TurnInsideCones", "SpiralCoins",   "SpiralWallRide"};

// Groups are nested lists so that the shared basics can be passed as one group beside a set's own
// names. They are flattened in the order given, without removing duplicates. A name the library
// lacks is left out, so a typing error makes the set one entry shorter.
ContentSetPtr Set(const ContentLibrary& library, int fromLevel, bool randomized,
                  std::initializer_list<std::initializer_list<const char*>> groups) {
    std::vector<korvel::Ref<TrackPieceContent>> contents;
    for (const auto& group : groups) {
        for (const char* name : group) {
            if (korvel::Ref<TrackPieceContent> content = library.Named(name)) contents.push_back(content);
        }
    }
    auto set = std::make_shared<ContentSet>();
    set->Initialize(fromLevel, randomized, std::move(contents));
    return set;
}

// Shape and content are paired by hand, and nothing in this table checks that the content allows
// the shape.
struct Step {
    Shape shape;
    const char* content;  ///< none for a plain piece
};

// Pieces keep the order of the steps. Unlike in Set, an unknown name does not drop its entry: the
// piece stays, with an empty content ref, so the level keeps its length.
LevelPtr Tutorial(const ContentLibrary& library, std::initializer_list<Step> steps) {
    auto level = std::make_shared<Level>();
    for (const Step& step : steps) {
        Level::ManualTrackPiece piece;
        piece.shape = step.shape;
        // The test must come first, since Named takes a std::string and building one from a null
        // pointer is undefined behaviour.
        if (step.content) piece.content = library.Named(step.content);
        // Called once shape and content are both assigned, so whatever it reads from the piece is
        // already in place.
        piece.RefreshName();
        level->trackPieces.push_back(std::move(piece));
    }
    return level;
}

}  // namespace

ContentSets ContentSets::Build(const ContentLibrary& library) {
    ContentSets sets;
    sets.allContent = std::make_shared<ContentSet>();
    // Takes the whole library in the order it was built, including contents that no set below
    // lists.
    sets.allContent->Initialize(0, false, library.all);

    // Sets start at levels 0, 4, 10 and 20, and only the first is not randomized. TurnRoofed is
    // absent from that first set and present in the three later ones.
    sets.trackPieceContentSets = {
        Set(library, 0, false,
            {kShapedBasics,
             {"ConeSlalom", "BarrelRows", "RoadBlockers", "MidRamp", "SideRamps", "CoinLineMiddle", "CoinZigZag",
              "CoinHops", "VoidSides", "VoidSpeedBridge", "BigJumpTwin", "BigJumpGap"}}),
        Set(library, 4, true,
            {kShapedBasics,
             {"BarrelRows", "BoxStacks", "RoadBlockers", "BlockGates", "MidRamp", "RampWedges", "FullRampSpeed",
              "CoinWallRide", "CoinSpeedLanes", "CoinZigZag", "VoidMiddle", "VoidSides", "VoidStepping", "BigJumpGap",
              "BigJumpTwin", "TurnRoofed"}}),
        Set(library, 10, true,
            {kShapedBasics,
             {"BoxStacks", "BlockGates", "MixedClutter", "TunnelWalls", "RampOverHole", "RampWedges", "SideRamps",
              "CoinTunnel", "CoinWallRide", "CoinHops", "VoidStepping", "VoidRampLeap", "VoidLongGap", "BigJumpLong",
              "BigJumpGap", "TurnRoofed"}}),
        Set(library, 20, true,
            {kShapedBasics,
             {"MixedClutter", "TunnelWalls", "BlockGates", "RoadBlockers", "RampOverHole", "FullRampSpeed",
              "CoinTunnel", "CoinSpeedLanes", "VoidRampLeap", "VoidLongGap", "VoidMiddle", "VoidStepping",
              "BigJumpLong", "BigJumpTwin", "TurnRoofed"}}),
    };
    // The same two contents also end the tutorials below.
    sets.finishLineContentSets = {Set(library, 0, false, {{"FinishCoinShower", "FinishConeAlley"}})};
    // Bonus sets leave out the shaped basics. From level 15, VoidSpeedBridge and BigJumpTwin take
    // the place of CoinLineMiddle and CoinZigZag, and the other four coin layouts stay.
    sets.bonusLevelContentSets = {
        Set(library, 0, true,
            {{"CoinLineMiddle", "CoinZigZag", "CoinSpeedLanes", "CoinTunnel", "CoinHops", "CoinWallRide"}}),
        Set(library, 15, true,
            {{"CoinSpeedLanes", "CoinTunnel", "CoinWallRide", "CoinHops", "VoidSpeedBridge", "BigJumpTwin"}}),
    };

    // The first is the practice race, raced alone: coins, a ramp and a few cones before the finish.
    sets.tutorialLevels = {
        Tutorial(library, {{Shape::Start, nullptr},
                           {Shape::WidePipe, "CoinLineMiddle"},
                           {Shape::WidePipe, "MidRamp"},
                           {Shape::WidePipe, "ConeSlalom"},
                           {Shape::WidePipe, "CoinZigZag"},
                           {Shape::WidePipe, nullptr},
                           {Shape::Finish, "FinishCoinShower"}}),
        Tutorial(library, {{Shape::Start, nullptr},
                           {Shape::WidePipe, "CoinSpeedLanes"},
                           {Shape::TurnRight, "TurnWallCoins"},
                           {Shape::WidePipe, "VoidSides"},
                           {Shape::DownhillS, "DownhillSpeedS"},
                           {Shape::WidePipe, "BarrelRows"},
                           {Shape::WidePipe, "SideRamps"},
                           {Shape::Finish, "FinishConeAlley"}}),
        Tutorial(library, {{Shape::Start, nullptr},
                           {Shape::WidePipe, "CoinWallRide"},
                           {Shape::WidePipe, "VoidMiddle"},
                           {Shape::TurnLeft, "TurnInsideCones"},
                           {Shape::DownhillM, "DownhillSlalomM"},
                           {Shape::WidePipe, "BigJumpTwin"},
                           {Shape::WidePipe, "BoxStacks"},
                           {Shape::Spiral, "SpiralCoins"},
                           {Shape::WidePipe, nullptr},
                           {Shape::Finish, "FinishCoinShower"}}),
    };
    return sets;
}

}  // namespace dashvale::track
