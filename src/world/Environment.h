#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Material.h"
#include "korvel/render/Texture2D.h"
#include "props/Prop.h"
#include "track/TrackPiece.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

class EnvironmentProp;
class PropSkin;
class TrackPieceSkin;

/// A landscape the player races through for a few stages: its variations (one per stage), and the prop
/// skins that dress the obstacles. An authored asset shared through `EnvironmentPtr`; the catalogue lists
/// the environments in progression order.
class Environment {
public:
    /// The look of one piece shape: the track material and the skin template.
    struct TrackGeometrySkin {
        TrackPiece::TrackShapeType shape = TrackPiece::TrackShapeType::WidePipe;
        korvel::MaterialPtr trackMaterial;           ///< none = the skin's own
        korvel::Ref<TrackPieceSkin> trackPieceSkin;  ///< template; none = the catalogue's default for the shape
    };

    /// One prop-skin template per prop type.
    struct PropGraphics {
        korvel::Ref<PropSkin> box, barrel, roadBlocker, pole, cone, water, rotatingWall, rotatingWallOutline, crossWall,
            blockSide, blockCenter, blockSideSpeed, blockCenterSpeed, trackPieceCenter, trackPieceSide1,
            trackPieceSide2, blockSideWedge, blockCenterWedge, blockDoubleWedge, spiralTrack, spiralTrackSpeed,
            rollingWall, movingWall, rampSidePipe, rampMidSidePipe, rampFullPipe, rampMidPipe, rampMidPipeBasic,
            rampSidePipeBasic, rampMidSidePipeBasic, rampFullPipeBasic;

        /// The slot of `type` in this set; none for `Unique` and for values without a slot.
        korvel::Ref<PropSkin>* Slot(Prop::PropType type);
        const korvel::Ref<PropSkin>* Slot(Prop::PropType type) const;
        /// This set's skin for `type` when set, else the catalogue's default one.
        korvel::Ref<PropSkin> GetByType(Prop::PropType type) const;
    };

    /// One stage's look: sky, fog, palette, track skins, side decorations and distant scenery.
    struct EnvironmentVariation {
        std::string Name;
        korvel::TexturePtr backgroundTexture;  ///< the sky
        float fogStart = 0.0f;
        float fogEnd = 300.0f;        ///< also the camera's far clipping distance
        korvel::MaterialPtr palette;  ///< none = keep the authored materials
        std::vector<TrackGeometrySkin> trackGeometrySkin;
        std::vector<korvel::Ref<EnvironmentProp>> environmentProps;  ///< templates
        int environmentPropsPerSegment = 3;
        korvel::Vector3 offsetFromStartPoint{10.0f, 0.0f, 0.0f};
        std::vector<korvel::Ref<korvel::GameObject>> backgroundProps;  ///< templates of distant scenery
        int minBackgroundPropCount = 2;
        int maxBackgroundPropCount = 4;
        korvel::Color pawnInfoColor = korvel::Color::red();  ///< opponents' name and place labels
    };

    std::vector<EnvironmentVariation> environmentVariations;
    korvel::TexturePtr finalLevelPreview;  ///< authored; no rule reads it
    PropGraphics props;

    /// Variation `index` modulo the number of variations (stages cycle through them), sharing ownership of
    /// the environment; none for no environment or no variations.
    static std::shared_ptr<const EnvironmentVariation> GetVariation(
        const std::shared_ptr<const Environment>& environment, int index);
};

using EnvironmentPtr = std::shared_ptr<Environment>;
using EnvironmentVariation = Environment::EnvironmentVariation;
/// A variation that keeps its environment alive.
using EnvironmentVariationPtr = std::shared_ptr<const EnvironmentVariation>;

}  // namespace dashvale
