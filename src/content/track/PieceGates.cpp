/*
 * Builds the start gate, the finish arch with its floor line, and the confetti emitter, and hangs
 * them on a track piece. Gate shapes are gathered as coloured boxes around a local origin, merged
 * into one mesh, and then posed on the piece's centre line at a given distance. In that local
 * space x runs across the track, y up and z along it. The confetti skips the mesh step and is a
 * particle system wrapped in a GameEffect for the caller to use.
 */
#include "content/track/PieceGates.h"

#include <vector>

#include "content/track/PiecePath.h"
#include "content/track/PipeProfile.h"
#include "content/track/TrackLook.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/ParticleSystem.h"
#include "services/GameEffect.h"

namespace dashvale::track {

namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

constexpr float PILLAR_X = 25.5f;  ///< just outside the widest part of the pipe
// Shared by the pillars, the beam, the arch and the confetti, so changing it moves them together.
constexpr float BEAM_HEIGHT = 30.0f;

class GateParts {
public:
    // A part holds only a raw mesh pointer, so keep_ owns the meshes until Build has merged them.
    // Growing keep_ moves the owning pointers, not the meshes, and earlier parts stay valid.
    void Box(const Vector3& size, const Vector3& centre, const Color& color) {
        keep_.push_back(MeshKit::Box(size, {color}));
        parts_.push_back({keep_.back().get(), glm::translate(korvel::Matrix4(1.0f), centre)});
    }
    void Chequer(float width, float height, const Vector3& centre, int columns, int rows, const Color& a,
                 const Color& b) {
        const float w = width / static_cast<float>(columns), h = height / static_cast<float>(rows);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                // Tiles are placed by their centres, hence the half steps. The arch is 51 wide
                // with 20 columns, so a tile is 2.55 wide and the first one is centred at x =
                // -24.225.
                const Vector3 at = centre + Vector3(-width / 2 + w * (c + 0.5f), -height / 2 + h * (r + 0.5f), 0.0f);
                Box({w, h, 0.6f}, at, (c + r) % 2 == 0 ? a : b);
            }
        }
    }
    korvel::MeshPtr Build(const char* name) const { return MeshKit::Merge(parts_, name); }

private:
    std::vector<korvel::MeshPtr> keep_;
    std::vector<MeshKit::Part> parts_;
};

void AddPillars(GateParts& parts, const Color& color, const Color& cap) {
    for (float side : {-1.0f, 1.0f}) {
        // The shaft is 34 tall and centred at 13, so it runs from -4 to 30 and its foot reaches
        // below the centre line.
        parts.Box({2.4f, BEAM_HEIGHT + 4.0f, 2.4f}, {side * PILLAR_X, BEAM_HEIGHT / 2.0f - 2.0f, 0.0f}, color);
        parts.Box({3.2f, 1.2f, 3.2f}, {side * PILLAR_X, BEAM_HEIGHT + 0.6f + 2.0f, 0.0f}, cap);
    }
}

// Sets the pose from the path, so meshes must be built around the origin. The object is returned
// for callers that need to adjust that pose.
korvel::GameObject* Place(korvel::GameObject& piece, const char* name, const korvel::MeshPtr& mesh,
                          const PiecePath& path, float at, const korvel::MaterialPtr& material) {
    korvel::GameObject* object = TrackLook::AddMesh(piece, name, mesh, material);
    object->transform()->SetLocalPosition(path.PointAt(at));
    object->transform()->SetLocalRotation(path.RotationAt(at));
    return object;
}

}  // namespace

void PieceGates::AddStartGate(korvel::GameObject& piece, const PiecePath& path, float at) {
    GateParts parts;
    AddPillars(parts, Color::FromHex(0x2E86DE), Color::FromHex(0xFFD23F));
    // The extra 2.4 is one pillar width, which brings the beam's ends flush with the pillars'
    // outer faces.
    parts.Box({2.0f * PILLAR_X + 2.4f, 3.0f, 2.0f}, {0.0f, BEAM_HEIGHT, 0.0f}, Color::FromHex(0x2E86DE));
    // Three lamps over the grid: red, amber, green.
    const Color lamps[] = {Color::FromHex(0xFF3B3B), Color::FromHex(0xFFB020), Color::FromHex(0x3BE37A)};
    for (int i = 0; i < 3; ++i) parts.Box({3.0f, 3.0f, 1.0f}, {-5.0f + 5.0f * i, BEAM_HEIGHT + 3.2f, 0.0f}, lamps[i]);
    Place(piece, "StartGate", parts.Build("StartGate"), path, at, TrackLook::Glow());
}

void PieceGates::AddFinishArch(korvel::GameObject& piece, const PiecePath& path, float at) {
    GateParts arch;
    AddPillars(arch, Color::FromHex(0xFF4FA3), Color::FromHex(0xFFFFFF));
    arch.Chequer(2.0f * PILLAR_X, 5.0f, {0.0f, BEAM_HEIGHT, 0.0f}, 20, 2, Color::white(), Color::FromHex(0x202030));
    Place(piece, "FinishArch", arch.Build("FinishArch"), path, at, TrackLook::Glow());

    // The chequered line across the floor, a hair above it so it never flickers.
    GateParts line;
    const float width = 2.0f * PipeProfile::FLOOR_HALF_WIDTH;
    line.Chequer(width, 3.0f, Vector3(0.0f), 8, 2, Color::white(), Color::FromHex(0x202030));
    korvel::GameObject* floorLine = Place(piece, "FinishLine", line.Build("FinishLine"), path, at, TrackLook::Plain());
    floorLine->transform()->SetLocalPosition(path.PointAt(at) + Vector3(0.0f, 0.05f, 0.0f));
    // The chequer is built standing up, so it is tipped by 90 degrees to lie on the floor. The
    // tilt is on the right of the product and therefore applies before the path's heading. Both
    // calls replace the pose that Place set.
    floorLine->transform()->SetLocalRotation(path.RotationAt(at) * korvel::math::Euler(90.0f, 0.0f, 0.0f));
}

// Returns the effect, which lives on a child object of the piece. The emitter is aimed in the
// piece's own space and ignores the path's rotation, so it points up even where the path slopes.
GameEffect* PieceGates::AddConfetti(korvel::GameObject& piece, const PiecePath& path, float at) {
    korvel::GameObject* holder = piece.engine().CreateGameObject("Confetti", piece.transform());
    holder->transform()->SetLocalPosition(path.PointAt(at) + Vector3(0.0f, BEAM_HEIGHT + 2.0f, 0.0f));
    // The emitter's forward axis points up, so the cone sprays into the sky and the pieces rain down.
    holder->transform()->SetLocalRotation(korvel::math::Euler(-90.0f, 0.0f, 0.0f));
    auto* particles = holder->AddComponent<korvel::ParticleSystem>();
    particles->main.loop = true;
    particles->main.startLifetime = korvel::MinMaxCurve(2.5f, 3.5f);
    particles->main.startSpeed = korvel::MinMaxCurve(10.0f, 22.0f);
    particles->main.startSize = korvel::MinMaxCurve(0.5f, 0.9f);
    particles->main.startRotation = korvel::MinMaxCurve(0.0f, 360.0f);
    particles->main.startColor = korvel::MinMaxGradient(Color::FromHex(0xFF3D8B), Color::FromHex(0x3DE1FF));
    particles->main.gravityModifier = 0.6f;
    // In world space, confetti already in the air does not follow the emitter if the piece moves.
    particles->main.simulationSpace = korvel::ParticleSystem::SimulationSpace::World;
    // Leaves headroom: 90 a second for at most 3.5 seconds is 315 alive at once. Raise this along
    // with the rate or the lifetime.
    particles->main.maxParticles = 400;
    particles->emission.rateOverTime = 90.0f;
    particles->shape.shapeType = korvel::ParticleSystem::ShapeType::Cone;
    particles->shape.angle = 40.0f;
    particles->shape.radius = PILLAR_X;
    auto* effect = holder->AddComponent<GameEffect>();
    effect->garbageCollectType = GameEffect::GarbageCollectType::Manually;
    effect->particleSystems.push_back(particles);
    return effect;
}

}  // namespace dashvale::track
