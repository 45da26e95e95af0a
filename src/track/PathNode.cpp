/*
 * Reports the node's links to both neighbours and to its owning piece.
 */
#include "track/PathNode.h"

#include "track/TrackPiece.h"

namespace dashvale {

void PathNode::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(nextNode);
    visit(previousNode);
    visit(owner);
}

}  // namespace dashvale
