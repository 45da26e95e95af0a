#pragma once

namespace dashvale {

struct ContentSetStruct;
struct RemoteLevel;

/// The catalogue's half of reading the remote content documents. The initializer parses and checks the
/// documents and hands over each element in order; the catalogue resolves the content names against its
/// templates and keeps what it builds (the initializer's content sets and tutorial levels). Anything thrown
/// here is caught and logged as a failure of that document; what was added before it stays.
class RemoteContentCatalogue {
public:
    virtual ~RemoteContentCatalogue() = default;
    virtual void AddContentSet(const ContentSetStruct& remote) = 0;
    virtual void AddTutorialLevel(const RemoteLevel& remote) = 0;
};

}  // namespace dashvale
