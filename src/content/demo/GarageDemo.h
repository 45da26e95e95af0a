#pragma once

namespace korvel {
class Engine;
}

namespace dashvale::demo {

/// The showroom: every vehicle with its riders in team colours on a turntable floor, the leader crowned.
void BuildGarageDemo(korvel::Engine& engine);

}  // namespace dashvale::demo
