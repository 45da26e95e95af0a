#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/track/PiecePath.h"
#include "props/ObjectSpawner.h"
#include "props/Prop.h"
#include "track/TrackPieceContent.h"

namespace korvel {
class Engine;
class GameObject;
}

namespace dashvale::track {

/// Authors one content template: its lane pattern, the props, ramps and pickup markers laid out along the
/// centre line of the shape it is made for. Positions are (distance along the piece, arc coordinate across
/// the pipe); lane patterns are five letters from the left: N plain, S speed lane, H hole.
class ContentBuilder {
public:
    using ContentType = TrackPieceContent::TrackPieceContentType;
    using Shape = TrackPiece::TrackShapeType;

    ContentBuilder(korvel::Engine& engine, std::string name, ContentType type, Shape shape = Shape::WidePipe);

    ContentBuilder& AlsoOn(Shape shape);
    ContentBuilder& Floor(std::string_view pattern);
    ContentBuilder& Roof(std::string_view pattern);
    ContentBuilder& Spanning(int pieces);
    ContentBuilder& Fixed();  ///< never mirrored

    /// A solid prop that racers bounce off and opponents steer around.
    ContentBuilder& Obstacle(Prop::PropType type, float along, float across, float avoidance = 6.0f);
    /// A ramp that launches racers, its jump point at the top edge.
    ContentBuilder& Ramp(Prop::PropType type, float along, float across, float takeOffDegrees = 24.0f);
    /// `count` coin markers from one point to another, `lift` above the pipe.
    ContentBuilder& CoinLine(float fromAlong, float fromAcross, float toAlong, float toAcross, int count,
                             float lift = 1.5f);
    /// Coins over a jump: a parabola `height` high at its middle.
    ContentBuilder& CoinArc(float fromAlong, float toAlong, float across, float height, int count);
    ContentBuilder& Key(float along, float across, float lift = 2.0f);
    ContentBuilder& PowerUp(float along, float across,
                            PowerUpObjectSpawner::SpawnPowerupType kind = PowerUpObjectSpawner::SpawnPowerupType::Random);
    /// One of several obstacle variants at a spot, chosen when the content is placed.
    ContentBuilder& OneOf(const std::vector<Prop::PropType>& types, float along, float across);

    float length() const { return path_.length(); }
    TrackPieceContent* Build();

private:
    korvel::GameObject* Place(const char* name, float along, float across, float lift);
    static TrackPieceContent::Lanes Lanes(std::string_view pattern);

    korvel::Engine& engine_;
    korvel::GameObject* root_;
    TrackPieceContent* content_;
    PiecePath path_;
    int markers_ = 0;
};

}  // namespace dashvale::track
