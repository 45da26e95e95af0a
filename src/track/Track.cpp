/*
 * Builds the track by chaining pieces end to end, either from a hand-made level or from a rhythm
 * string read letter by letter. `Initialize` settles the track type and content sets, and
 * `SetupTrackPieces` picks the source, builds the chain, then places racers and gathers objects.
 * `previousTrackPiece_` carries the chain from one call to the next, so pieces must be created in
 * driving order. Generation draws from a generator seeded by the level, which makes the order of
 * random draws part of the layout.
 */
#include "track/Track.h"

#include <cctype>
#include <cmath>
#include <string>

#include "catalogue/ContentSet.h"
#include "catalogue/Level.h"
#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "items/Coin.h"
#include "items/PowerupItem.h"
#include "props/Prop.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"
#include "track/TrackRhythm.h"
#include "track/TrackSeam.h"
#include "save/Var.h"
#include "world/EnvironmentProp.h"

namespace dashvale {

namespace {

using Shape = TrackPiece::TrackShapeType;
using ContentType = TrackPieceContent::TrackPieceContentType;

// Null when there is no resource manager. Both piece creators accept that and add nothing to the
// chain.
const TrackPiece* PieceTemplate(Shape shape) {
    const ResourceManager* resources = The::resources.Get();
    return resources ? resources->GetTrackPiece(shape) : nullptr;
}

const TrackPieceContent* RandomContent(const std::shared_ptr<const ContentSet>& set, ContentType type) {
    return set ? set->GetRandomByType(type) : nullptr;
}

/// The tutorial level the player is on, or none once the tutorials are done or on a bonus track.
const Level* CurrentTutorialLevel(bool bonus) {
    const ResourceManager* resources = The::resources.Get();
    const Var::LevelPack& pack = Var::gameSaveData.levelPack;
    if (!resources || bonus || pack.allTutorialsFinished || pack.tutorialLevel < 0) return nullptr;
    const std::vector<LevelPtr>& levels = resources->GetTutorialLevels();
    // A saved number past the end of the list counts as no tutorial, so the track is generated
    // instead.
    if (static_cast<std::size_t>(pack.tutorialLevel) >= levels.size()) return nullptr;
    return levels[static_cast<std::size_t>(pack.tutorialLevel)].get();
}

}  // namespace

void Track::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(coins);
    visit(obstacles);
    visit(props);
    visit(enironmentProps);
    visit(allTrackPieces);
    visit(pathNodes);
    visit(keys);
    visit(powerUps);
    visit(startPiece);
    visit(finishPiece);
    visit(previousTrackPiece_);
}

void Track::Initialize() {
    // The type comes first because the opponents flag, the finish content and the choice of level
    // below all follow from it.
    type = Var::gameSaveData.transitionLevelActive ? TrackType::Bonus : TrackType::Normal;
    const ResourceManager* resources = The::resources.Get();
    canSpawnOpponents_ = type == TrackType::Normal;
    finishLineContentSet_ = type == TrackType::Normal && resources ? resources->GetCurrentFinishLineContentSet() : nullptr;
    allTrackPieces.clear();
    contentSet_ = resources ? resources->GetCurrentContentSet() : nullptr;
    SetupTrackPieces();
}

void Track::SetupTrackPieces() {
    GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic) gameLogic->tutorial = false;
    const Level* tutorialLevel = CurrentTutorialLevel(type == TrackType::Bonus);
    // A debug level wins over a tutorial level, and a generated track is used when there is
    // neither.
    if (gameLogic && gameLogic->debugLevel) {
        BuildHandMadeLevel(*gameLogic->debugLevel);
    } else if (tutorialLevel) {
        // The very first tutorial level is the practice race, raced alone.
        const bool practice = Var::gameSaveData.levelPack.tutorialLevel < 1;
        if (gameLogic) gameLogic->tutorial = practice;
        korvel::Log::Info("Tutorial level ", Var::gameSaveData.levelPack.tutorialLevel + 1, practice ? " (practice)" : "");
        // With `tutorialLevel` 0 the race is the practice one and has no opponents; from 1 on they
        // are allowed again.
        canSpawnOpponents_ = !practice;
        BuildHandMadeLevel(*tutorialLevel);
    } else {
        GenerateLevel();
    }
    startPiece = GetComponentInChildren<StartTrackPiece>(true);
    finishPiece = GetComponentInChildren<FinishTrackPiece>(true);
    ClearDecorationsOffTheTrack();
    if (startPiece) SpawnRacers();
    CollectTrackObjects();
}

void Track::CreateFirstTrackPiece(const TrackPiece* pieceTemplate) {
    if (!pieceTemplate) return;
    TrackPiece* piece = engine().Instantiate(pieceTemplate, transform());
    // A main piece is its own parent, whereas a copy points to the main piece it extends.
    piece->parentTrackPiece = piece;
    previousTrackPiece_ = piece;
    SetTrackPieceSkin(*piece);
    allTrackPieces.push_back(piece);
}

void Track::BuildHandMadeLevel(const Level& level) {
    if (level.trackPieces.empty()) return;
    CreateFirstTrackPiece(PieceTemplate(level.trackPieces.front().shape));
    // The front entry has already become the first piece, so the chain goes on from entry 1. A
    // piece without a template is skipped and the rest still join up.
    for (std::size_t i = 1; i < level.trackPieces.size(); ++i) {
        const Level::ManualTrackPiece& manual = level.trackPieces[i];
        TrackPiece* piece = CreateNextTrackPiece(PieceTemplate(manual.shape), manual.content.Get(), false);
        if (piece) CheckPowerUpSpawn(*piece, static_cast<int>(i));
    }
}

void Track::AddPlainPieces(int count) {
    for (int i = 0; i < count; ++i) CreateNextTrackPiece(PieceTemplate(Shape::WidePipe), nullptr, false);
}

void Track::GenerateLevel() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    const Var::LevelPack& pack = Var::gameSaveData.levelPack;
    const bool bonus = type == TrackType::Bonus;
    // Layouts repeat per level; the race itself must not, hence the re-seed at the end.
    korvel::Random::InitState(pack.overallLevel);
    CreateFirstTrackPiece(PieceTemplate(bonus ? Shape::DownhillStart : Shape::Start));
    AddPlainPieces(config.trackIntroLength);

    const std::vector<std::string>& rhythms = bonus ? DashvaleInitializer::bonusTrackRhythms
                                                    : DashvaleInitializer::trackRhythms;
    std::string rhythm = bonus ? BONUS_RHYTHM : NORMAL_RHYTHM;
    if (!rhythms.empty()) {
        // This draw uses the seeded generator, so a random draw added or moved ahead of it can
        // change the layout of existing levels.
        rhythm = rhythms[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(rhythms.size())))];
    }
    // An empty entry in the list falls back to the built-in rhythm. The loop below also relies on
    // this, since it takes a remainder by the rhythm's length.
    if (rhythm.empty()) rhythm = bonus ? BONUS_RHYTHM : NORMAL_RHYTHM;
    const int count = TrackRhythm::PieceCount(config, bonus, pack.basicLevel);
    for (int i = 0; i < count; ++i) {
        // Null only if no piece could be created so far; the beat is then read as if a wide pipe
        // came before, and the seam check is skipped.
        const TrackPiece* last = previousTrackPiece_.Get();
        const TrackRhythm::Beat beat =
            TrackRhythm::Read(rhythm[static_cast<std::size_t>(i) % rhythm.size()], last ? last->shape : Shape::WidePipe);
        const TrackPieceContent* content = RandomContent(contentSet_, beat.contentType);
        // Every seam must leave a floor lane to drive on; a plain piece before meets anything.
        if (last) content = TrackSeam::Joining(contentSet_.get(), TrackSeam::ExitLanes(*last), beat.shape,
                                               beat.contentType, content);
        TrackPiece* piece = CreateNextTrackPiece(PieceTemplate(beat.shape), content, beat.enableRoof);
        if (piece) CheckPowerUpSpawn(*piece, i);
    }
    AddPlainPieces(config.trackOutroLength);

    // A bonus track has no finish content set, so this is null there and the finish piece stays
    // bare.
    const TrackPieceContent* finishContent = RandomContent(finishLineContentSet_, ContentType::Obstacles);
    CreateNextTrackPiece(PieceTemplate(bonus ? Shape::DownhillFinish : Shape::Finish), finishContent, false);
    korvel::Random::InitState(static_cast<int>(std::lround(korvel::Time::realtimeSinceStartupAsDouble)));
}

TrackPiece* Track::CreateNextTrackPiece(const TrackPiece* pieceTemplate, const TrackPieceContent* content,
                                        bool enableRoof) {
    if (!pieceTemplate) return nullptr;
    // Read before `previousTrackPiece_` moves on to the new piece below.
    TrackPiece* previous = previousTrackPiece_.Get();
    TrackPiece* piece = engine().Instantiate(pieceTemplate, transform());
    SetTrackPieceSkin(*piece);
    if (previous) {
        previous->nextTrackPiece = piece;
        piece->previousTrackPiece = previous;
        // The previous piece may have been lengthened by copies, so the new one attaches to its
        // last segment and not to the main piece itself.
        TrackPiece& attachTo = previous->LastSegment();
        PathNode* lastNode = attachTo.LastPathNode();
        if (lastNode && piece->FirstPathNode()) lastNode->nextNode = piece->FirstPathNode();
        if (attachTo.endPoint) {
            piece->transform()->SetPositionAndRotation(attachTo.endPoint->position(), attachTo.endPoint->rotation());
        }
    }
    previousTrackPiece_ = piece;
    piece->parentTrackPiece = piece;
    piece->isFinish = dynamic_cast<FinishTrackPiece*>(piece) != nullptr;
    // Copies are placed from this piece's end point, so the piece must already stand in its final
    // position. They also have to exist before the loop over them below.
    if (content) AddAdditionalCopies(*piece, *pieceTemplate, *content, enableRoof);

    piece->ClearLanes();
    piece->ToggleNormalRoof(enableRoof);
    piece->Initialize(content);
    // `Initialize` is called on the main piece alone; its copies get their environment props and
    // roofs here.
    for (const auto& copyRef : piece->additionalTrackPieces) {
        TrackPiece* copy = copyRef.Get();
        if (!copy) continue;
        copy->CreateEnvironmentProps(false);
        copy->CreateEnvironmentProps(true);
        copy->SpawnAdditionalPieceRoofs(content);
    }
    allTrackPieces.push_back(piece);
    for (const auto& copy : piece->additionalTrackPieces) allTrackPieces.push_back(copy);
    return piece;
}

void Track::AddAdditionalCopies(TrackPiece& piece, const TrackPiece& pieceTemplate, const TrackPieceContent& content,
                                bool enableRoof) {
    TrackPiece* before = &piece;
    // `trackLength` counts the main piece too: a length of 3 adds two copies, and 1 or less adds
    // none.
    for (int i = 1; i < content.trackLength; ++i) {
        TrackPiece* copy = engine().Instantiate(&pieceTemplate, piece.transform());
        SetTrackPieceSkin(*copy);
        copy->parentTrackPiece = &piece;
        if (before->endPoint) {
            copy->transform()->SetPositionAndRotation(before->endPoint->position(), before->endPoint->rotation());
        }
        PathNode* lastNode = before->LastPathNode();
        if (lastNode && copy->FirstPathNode()) lastNode->nextNode = copy->FirstPathNode();
        piece.additionalTrackPieces.push_back(copy);
        copy->useCulling = false;
        copy->ClearLanes();
        copy->ToggleNormalRoof(enableRoof);
        // The next copy attaches to this one, so the run grows from its far end.
        before = copy;
    }
    // The main piece now ends where its last copy ends. This waits until after the loop because
    // the first copy is placed from the main piece's own end.
    if (before != &piece) piece.endPoint = before->endPoint;
}

// Spaces out power-ups by hiding those that come too soon after the last piece that kept its own.
// With a gap of 3 and power-ups kept on piece 4, pieces 5 to 7 have theirs hidden. Piece 7 reaches
// 7 - 4 = 3 and lifts the block, but only after its own were hidden, so piece 8 is the first that
// can keep them. Calls must come in track order, since the state carries over from piece to piece.
void Track::CheckPowerUpSpawn(TrackPiece& trackPiece, int index) {
    const int gap = GameConfigSource::Current().powerUpSpawnGap;
    korvel::Transform* spawned = trackPiece.spawnedContentTransform.Get();
    if (spawned && !canSpawnPowerUp_) {
        for (PowerupItem* item : spawned->gameObject()->GetComponentsInChildren<PowerupItem>(true)) {
            item->gameObject()->SetActive(false);
        }
        if (index - lastPieceWithPowerUp_ >= gap) canSpawnPowerUp_ = true;
        return;
    }
    // Reached with content only while power-ups are allowed: this piece keeps its own and starts a
    // new gap.
    if (spawned && !spawned->gameObject()->GetComponentsInChildren<PowerupItem>(true).empty()) {
        lastPieceWithPowerUp_ = index;
        canSpawnPowerUp_ = false;
        return;
    }
    if (canSpawnPowerUp_) return;
    // A piece without content still counts towards the gap, so the block can end on it as well.
    if (index - lastPieceWithPowerUp_ >= gap) canSpawnPowerUp_ = true;
}

}  // namespace dashvale
