#pragma once

namespace korvel {
class GameObject;
}

namespace dashvale {
class GameEffect;
}

namespace dashvale::track {

class PiecePath;

/// The gate over the start grid and the chequered arch over the finish line.
class PieceGates {
public:
    static void AddStartGate(korvel::GameObject& piece, const PiecePath& path, float at);
    static void AddFinishArch(korvel::GameObject& piece, const PiecePath& path, float at);
    /// A fountain of confetti from the arch's beam, for when a racer crosses the line.
    static GameEffect* AddConfetti(korvel::GameObject& piece, const PiecePath& path, float at);
};

}  // namespace dashvale::track
