#include "content/track/PieceSkins.h"

#include <memory>
#include <string>

#include "accessibility/AccessibleLook.h"
#include "catalogue/Level.h"
#include "content/track/PiecePath.h"
#include "content/track/PipeProfile.h"
#include "content/track/TrackLook.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "track/TrackPieceContent.h"
#include "track/TrackPieceSkin.h"

namespace dashvale::track {

namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector2;

constexpr float SWEEP_SPACING = 5.0f;
constexpr int BAND_FRAMES = 2;  ///< frame segments per light or dark band along the track

Color LaneColor(bool roof, int lane) {
    // Kept well below white: the floor faces the sun and the sky light, and anything paler than this burns out
    // to one flat white at racing speed, taking the lane bands and the floor's edge against the walls with it.
    static const Color floorColors[] = {Color::FromHex(0x8EC4D8), Color::FromHex(0xB3D8E3), Color::FromHex(0xCFE6EC),
                                        Color::FromHex(0xB3D8E3), Color::FromHex(0x8EC4D8)};
    static const Color roofColors[] = {Color::FromHex(0x9AD0E6), Color::FromHex(0x86C2DD), Color::FromHex(0x78B6D4),
                                       Color::FromHex(0x86C2DD), Color::FromHex(0x9AD0E6)};
    return roof ? roofColors[lane] : floorColors[lane];
}

korvel::MeshPtr PlainLane(const std::vector<MeshKit::Frame>& frames, bool roof, int lane) {
    MeshKit::SweepOptions options;
    options.doubleSided = true;
    const Color base = LaneColor(roof, lane);
    const float banded = roof ? 0.92f : 0.86f;
    options.color = [base, banded](int, int frame) {
        return (frame / BAND_FRAMES) % 2 == 0 ? base : TrackLook::Shade(base, banded);
    };
    return MeshKit::Sweep(PipeProfile::Lane(roof, lane), frames, options);
}

korvel::MeshPtr SpeedLane(const std::vector<MeshKit::Frame>& frames, bool roof, int lane) {
    MeshKit::SweepOptions options;
    options.doubleSided = true;
    // Bright stripes racing down the lane: the same pattern on every piece reads as "fast" at a glance.
    options.color = [](int, int frame) {
        switch (frame % 3) {
            case 0: return Color::FromHex(0xFF8A1F);
            case 1: return Color::FromHex(0xFFD23F);
            default: return Color::FromHex(0xFFF4C2);
        }
    };
    return MeshKit::Sweep(PipeProfile::Lane(roof, lane), frames, options);
}

/// Shared by a piece's deferred sweeps: the skins' long sweeps are read only by drawing, so a run that draws
/// nothing keeps their counts and bounds, and the first draw makes the lists again from the same frames.
using Frames = std::shared_ptr<const std::vector<MeshKit::Frame>>;
using korvel::Mesh;

/// A rail along the top of each floor wall, where a half pipe ends.
korvel::MeshPtr Rims(const std::vector<MeshKit::Frame>& frames) {
    MeshKit::SweepOptions options;
    options.closed = true;
    options.doubleSided = true;
    options.color = [](int, int) { return Color::FromHex(0xFF5C8A); };
    const float x = PipeProfile::FLOOR_HALF_WIDTH + PipeProfile::WALL_RADIUS;
    const float y = PipeProfile::WALL_RADIUS;
    std::vector<korvel::MeshPtr> keep;
    std::vector<MeshKit::Part> parts;
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<Vector2> tube = {{side * x, y - 0.6f}, {side * (x + 1.4f), y - 0.6f},
                                           {side * (x + 1.4f), y + 0.5f}, {side * x, y + 0.5f}};
        std::vector<Vector2> ordered = tube;
        if (side < 0.0f) ordered = {tube[3], tube[2], tube[1], tube[0]};
        keep.push_back(MeshKit::Sweep(ordered, frames, options));
        parts.push_back({keep.back().get()});
    }
    return MeshKit::Merge(parts, "Rims");
}

/// Ribs holding the half pipe from outside, every few dozen units.
korvel::MeshPtr Ribs(const PiecePath& path) {
    std::vector<Vector2> outline;
    const float reach = PipeProfile::FLOOR_HALF_WIDTH + 2.0f * PipeProfile::QUARTER;
    for (int i = 0; i <= 12; ++i) {
        const float across = reach - 2.0f * reach * static_cast<float>(i) / 12.0f;
        const Vector2 p = PipeProfile::PointAt(across);
        const Vector2 n = PipeProfile::NormalAt(across);
        outline.push_back(p - n * 0.9f);
    }
    MeshKit::SweepOptions options;
    options.doubleSided = true;
    options.color = [](int, int) { return Color::FromHex(0x5A6E8C); };
    std::vector<korvel::MeshPtr> keep;
    std::vector<MeshKit::Part> parts;
    for (float at = 8.0f; at < path.length() - 4.0f; at += 28.0f) {
        keep.push_back(MeshKit::Sweep(outline, {path.FrameAt(at), path.FrameAt(at + 1.6f)}, options));
        parts.push_back({keep.back().get()});
    }
    return parts.empty() ? nullptr : MeshKit::Merge(parts, "Ribs");
}

/// Follows the colour-blind track: the lane wears its chevrons then.
void AddChevrons(korvel::GameObject& speedLane) {
    auto* look = speedLane.AddComponent<AccessibleLook>();
    look->kind = AccessibleLook::Kind::ColorBlindPattern;
    look->patternMaterial = TrackLook::GlowWithChevrons();
}

/// Hazard stripes a little below the floor and the lower walls, hidden by the lanes above them: they show
/// through exactly where a lane is a hole, so a hole reads by its pattern and not only as a gap of sky. Drawn
/// with the colour-blind track only; nothing collides with them.
void AddHoleStripes(korvel::GameObject& root, const Frames& frames) {
    constexpr float DEPTH = 1.5f;  ///< units under the lanes
    constexpr int SEGMENTS = 16;
    float from = 0.0f, to = 0.0f, ignored = 0.0f;
    PipeProfile::LaneRange(false, 0, from, ignored);
    PipeProfile::LaneRange(false, TrackPieceContent::LANE_COUNT - 1, ignored, to);
    std::vector<Vector2> under;
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float across = from + (to - from) * static_cast<float>(i) / SEGMENTS;
        under.push_back(PipeProfile::PointAt(across) - PipeProfile::NormalAt(across) * DEPTH);
    }
    MeshKit::SweepOptions options;
    options.doubleSided = true;
    auto sweep = [under, frames, options] { return MeshKit::Sweep(under, *frames, options); };
    korvel::GameObject* stripes =
        TrackLook::AddMesh(root, "HoleStripes", Mesh::Lazy("Sweep", sweep), TrackLook::HazardStripes());
    auto* renderer = stripes->GetComponent<korvel::MeshRenderer>();
    renderer->isStatic = false;   // switched on and off as a whole, never merged into the track's batches
    renderer->SetEnabled(false);  // until its look says otherwise
    stripes->AddComponent<AccessibleLook>()->kind = AccessibleLook::Kind::ColorBlindPattern;
}

/// Authored as a cleared piece shows them (plain floor only), which is how the first piece of a track stays.
void AddLanes(korvel::GameObject& holder, const Frames& frames, bool roof, bool speed,
              std::vector<korvel::Ref<korvel::Transform>>& lanes) {
    for (int lane = 0; lane < TrackPieceContent::LANE_COUNT; ++lane) {
        const std::string name = std::string(speed ? "Speed" : "") + (roof ? "RoofLane" : "FloorLane") +
                                 std::to_string(lane);
        auto sweep = [frames, roof, lane, speed] {
            return speed ? SpeedLane(*frames, roof, lane) : PlainLane(*frames, roof, lane);
        };
        korvel::MeshPtr mesh = Mesh::Lazy("Sweep", sweep);
        korvel::GameObject* object = speed ? TrackLook::AddMesh(holder, name.c_str(), mesh, TrackLook::Glow())
                                           : TrackLook::AddMesh(holder, name.c_str(), mesh);
        if (speed) AddChevrons(*object);
        object->SetActive(!roof && !speed);
        lanes.push_back(object->transform());
    }
}

}  // namespace

korvel::Ref<TrackPieceSkin> PieceSkins::Build(korvel::Engine& engine, TrackPiece::TrackShapeType shape) {
    const PiecePath path = PiecePath::For(shape);
    const Frames frames = std::make_shared<const std::vector<MeshKit::Frame>>(path.Frames(SWEEP_SPACING));
    korvel::GameObject* root = engine.CreateTemplate(std::string("Skin") + Level::ShapeName(shape));
    auto* skin = root->AddComponent<TrackPieceSkin>();
    korvel::GameObject* geometry = engine.CreateGameObject("Geometry", root->transform());
    skin->geometryHolder = geometry->transform();
    AddLanes(*geometry, frames, false, false, skin->normalFloorLanes);
    AddLanes(*geometry, frames, true, false, skin->normalRoofLanes);
    TrackLook::AddMesh(*geometry, "Rims", Mesh::Lazy("Rims", [frames] { return Rims(*frames); }));
    if (korvel::MeshPtr ribs = Ribs(path)) TrackLook::AddMesh(*geometry, "Ribs", ribs);
    korvel::GameObject* speed = engine.CreateGameObject("SpeedLanes", root->transform());
    AddLanes(*speed, frames, false, true, skin->speedBoostFloorLanes);
    AddLanes(*speed, frames, true, true, skin->speedBoostRoofLanes);
    AddHoleStripes(*root, frames);
    skin->environmentHolder = engine.CreateGameObject("Environment", root->transform())->transform();
    return skin;
}

}  // namespace dashvale::track
