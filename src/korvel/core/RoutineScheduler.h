#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "korvel/core/Routine.h"

namespace korvel {

class Component;

/// Owns every running routine and resumes each one in the phase of the frame its wait names. Records are
/// slots with generations, so queue entries of a routine that has been stopped simply no longer match.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Coroutine Start(Routine routine, Component* owner);
    void Stop(const Coroutine& coroutine);
    void StopAllOwnedBy(Component* owner);
    bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
    std::size_t RunningCount() const { return running_; }

    /// Frame phases, called by the engine in frame order.
    void ResumeFixedStep();
    void ResumeFrame(int frame, double gameTime, double realTime);
    void ResumeEndOfFrame();

    /// Called by the awaitables with the suspending routine's slot.
    void WaitNextFrame(std::uint32_t slot);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitFixedStep(std::uint32_t slot);
    void WaitGameTime(std::uint32_t slot, double seconds);
    void WaitRealTime(std::uint32_t slot, double seconds);
    void WaitPredicate(std::uint32_t slot, const std::function<bool()>* predicate, bool until);
    bool WaitChild(std::uint32_t slot, Routine child);               ///< false: the child already ended
    bool WaitFor(std::uint32_t slot, const Coroutine& target);       ///< false: the target already ended

    /// Clock values the time-based waits are measured against; the engine keeps them current.
    void SetClocks(int frame, double gameTime, double realTime);

private:
    enum class WaitKind : std::uint8_t {
        Free, Running, NextFrame, EndOfFrame, FixedStep, GameTime, RealTime, Predicate, Child, Coroutine
    };

    struct Ticket {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t parent = 0;  ///< routine that awaits this one as its child
        std::uint32_t child = 0;   ///< child this routine awaits
        WaitKind wait = WaitKind::Free;
        bool running = false;
        bool stopRequested = false;
        bool predicateUntil = true;
        int waitFrame = 0;
        double wake = 0.0;
        const std::function<bool()>* predicate = nullptr;
        std::vector<Ticket> waiters;  ///< routines awaiting this one's end through its handle
    };

    struct Timer {
        Ticket ticket;
        double wake;
    };

    std::uint32_t Allocate(Routine::Handle handle, Component* owner);
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot, bool completed);
    void StopSlot(std::uint32_t slot);
    void Suspend(std::uint32_t slot, WaitKind kind, std::vector<Ticket>& queue);
    bool Matches(const Ticket& ticket, WaitKind kind) const;
    void ResumeQueue(std::vector<Ticket>& queue, WaitKind kind);
    void ResumeDueTimers(std::vector<Timer>& timers, double now, WaitKind kind);
    Ticket TicketOf(std::uint32_t slot) const { return Ticket{slot, records_[slot].generation}; }

    std::vector<Record> records_{Record{}};  // slot 0 stays empty: it stands for "none"
    std::vector<std::uint32_t> freeSlots_;
    std::size_t running_ = 0;

    std::vector<Ticket> nextFrame_, endOfFrame_, fixedStep_, predicates_, processing_;
    std::vector<Timer> gameTimers_, realTimers_, dueTimers_;
    int frame_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
};

}  // namespace korvel
