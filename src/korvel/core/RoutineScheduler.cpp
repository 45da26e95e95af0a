/*
 * Runs coroutines from a table of slots. An await reaches the scheduler through the promise, which
 * files a ticket (slot and generation) in the queue for that kind of wait; the frame, fixed-step
 * and end-of-frame passes later resume the tickets that still match. A routine that ends or is
 * stopped goes through Finish, which frees the slot, destroys the coroutine frame and wakes the
 * parent and waiters. Resuming can run arbitrary routine code that grows the table, so a Record
 * reference must be fetched again afterwards.
 */
#include "korvel/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "korvel/core/Component.h"
#include "korvel/core/Log.h"

namespace korvel {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

bool Routine::ChildAwaiter::await_suspend(Handle awaiting) {
    // Ownership of the child's frame moves to the scheduler here. A false result means the child
    // has already ended, and the awaiting routine continues without suspending.
    return awaiting.promise().scheduler->WaitChild(awaiting.promise().slot, std::move(*child));
}

bool Coroutine::IsRunning() const { return scheduler_ && scheduler_->IsRunning(slot_, generation_); }

bool Coroutine::Awaiter::await_suspend(Routine::Handle awaiting) const {
    return awaiting.promise().scheduler->WaitFor(awaiting.promise().slot, *target);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h.promise().slot); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h.promise().slot);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitFixedStep(h.promise().slot);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitGameTime(h.promise().slot, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitRealTime(h.promise().slot, seconds);
}

Routine::PredicateAwaiter Routine::promise_type::await_transform(WaitUntil&& wait) {
    // The predicate moves into the promise, which lives as long as the coroutine frame, so the
    // awaiter needs only a pointer and a flag and stays trivially destructible.
    predicate = std::move(wait.predicate);
    return PredicateAwaiter{this, true};
}

Routine::PredicateAwaiter Routine::promise_type::await_transform(const WaitUntil& wait) {
    predicate = wait.predicate;
    return PredicateAwaiter{this, true};
}

Routine::PredicateAwaiter Routine::promise_type::await_transform(WaitWhile&& wait) {
    predicate = std::move(wait.predicate);
    return PredicateAwaiter{this, false};
}

Routine::PredicateAwaiter Routine::promise_type::await_transform(const WaitWhile& wait) {
    predicate = wait.predicate;
    return PredicateAwaiter{this, false};
}

bool Routine::PredicateAwaiter::await_ready() const {
    // An empty predicate counts as ready, since calling an empty std::function throws. For
    // WaitWhile `until` is false, so a predicate returning false ends the wait.
    return !promise->predicate || promise->predicate() == until;
}

void Routine::PredicateAwaiter::await_suspend(Handle h) const {
    h.promise().scheduler->WaitPredicate(h.promise().slot, &promise->predicate, until);
}

// Drops whatever the predicate captured as soon as the wait is over, not when the routine ends.
void Routine::PredicateAwaiter::await_resume() const { promise->predicate = nullptr; }

RoutineScheduler::~RoutineScheduler() {
    for (Record& record : records_) {
        if (record.handle) record.handle.destroy();
    }
}

std::uint32_t RoutineScheduler::Allocate(Routine::Handle handle, Component* owner) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[slot];
    record.handle = handle;
    record.owner = owner;
    record.wait = WaitKind::Running;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    // The owner's list is what StopAllOwnedBy walks; Finish takes the slot out again.
    if (owner) owner->routineSlots_.push_back(slot);
    ++running_;
    return slot;
}

Coroutine RoutineScheduler::Start(Routine routine, Component* owner) {
    Coroutine coroutine;
    if (!routine.valid()) return coroutine;
    const std::uint32_t slot = Allocate(routine.Release(), owner);
    coroutine.scheduler_ = this;
    coroutine.slot_ = slot;
    // Read before the first Resume: a routine that ends without waiting frees its slot and bumps
    // the generation, and the handle must keep the old one to read as not running.
    coroutine.generation_ = records_[slot].generation;
    Resume(slot);
    return coroutine;
}

bool RoutineScheduler::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
    return slot != 0 && slot < records_.size() && records_[slot].generation == generation &&
           records_[slot].wait != WaitKind::Free;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle handle = records_[slot].handle;
    records_[slot].wait = WaitKind::Running;
    // While this is set, a stop is only recorded, because a coroutine frame must not be destroyed
    // while it executes.
    records_[slot].running = true;
    handle.resume();
    Record& record = records_[slot];  // the table may have grown while the routine ran
    record.running = false;
    // The final suspend keeps the frame alive, so done() can be asked here and Finish can destroy
    // it. Reaching the end wins over a pending stop and counts as completed.
    if (handle.done()) {
        Finish(slot, true);
    } else if (record.stopRequested) {
        Finish(slot, false);
    }
}

void RoutineScheduler::Finish(std::uint32_t slot, bool completed) {
    Record& record = records_[slot];
    // The exception ends here as a log line. The routine still arrives as completed, so a parent
    // awaiting it goes on as after a normal return.
    if (record.handle.promise().failure) {
        try {
            std::rethrow_exception(record.handle.promise().failure);
        } catch (const std::exception& e) {
            Log::Error("Routine stopped by an exception: ", e.what());
        } catch (...) {
            Log::Error("Routine stopped by an exception");
        }
    }
    const std::uint32_t child = record.child;
    const std::uint32_t parent = record.parent;
    std::vector<Ticket> waiters = std::move(record.waiters);
    Routine::Handle handle = record.handle;
    if (record.owner) std::erase(record.owner->routineSlots_, slot);

    // Release the slot before the frame is destroyed: destructors of the routine's locals may start or stop
    // other routines, and must find this one already gone.
    const std::uint32_t nextGeneration = record.generation + 1;
    record = Record{};
    record.generation = nextGeneration;
    freeSlots_.push_back(slot);
    --running_;

    if (child != 0) StopSlot(child);
    handle.destroy();

    // The parent must still name this slot as its child; when the parent itself was stopped, its
    // record has been reset and nothing is resumed.
    if (parent != 0 && records_[parent].child == slot && records_[parent].wait != WaitKind::Free) {
        Record& p = records_[parent];
        p.child = 0;
        // A running parent is still inside WaitChild, which sees the cleared `child` and goes on
        // by itself.
        if (!p.running && !p.stopRequested && p.wait == WaitKind::Child) {
            if (completed) {
                Resume(parent);
            } else {
                // After a stop the parent waits for the next-frame pass instead of running inside
                // the caller of Stop. StopAllOwnedBy can thus still reach a parent with the same
                // owner before it runs again.
                Suspend(parent, WaitKind::NextFrame, nextFrame_);
            }
        }
    }
    for (const Ticket& waiter : waiters) {
        if (!Matches(waiter, WaitKind::Coroutine)) continue;
        if (completed) {
            Resume(waiter.slot);
        } else {
            Suspend(waiter.slot, WaitKind::NextFrame, nextFrame_);
        }
    }
}

void RoutineScheduler::StopSlot(std::uint32_t slot) {
    Record& record = records_[slot];
    if (record.wait == WaitKind::Free) return;
    if (record.running) {
        record.stopRequested = true;  // it is on the call stack; it ends once it suspends
        if (record.child != 0) StopSlot(record.child);
        return;
    }
    Finish(slot, false);
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
    if (coroutine.scheduler_ == this && IsRunning(coroutine.slot_, coroutine.generation_)) StopSlot(coroutine.slot_);
}

void RoutineScheduler::StopAllOwnedBy(Component* owner) {
    // Works on a copy because Finish erases from the owner's list. The owner is compared again
    // since stopping one routine can free or reuse a later slot.
    const std::vector<std::uint32_t> slots = owner->routineSlots_;
    for (std::uint32_t slot : slots) {
        if (records_[slot].owner == owner && records_[slot].wait != WaitKind::Free) StopSlot(slot);
    }
}

bool RoutineScheduler::Matches(const Ticket& ticket, WaitKind kind) const {
    const Record& record = records_[ticket.slot];
    // Example: a routine in slot 3 with generation 5 is stopped while queued. The slot moves to
    // generation 6, so the old ticket fails here even if a new routine is waiting there for the
    // same thing.
    return record.generation == ticket.generation && record.wait == kind && !record.running;
}

void RoutineScheduler::Suspend(std::uint32_t slot, WaitKind kind, std::vector<Ticket>& queue) {
    records_[slot].wait = kind;
    records_[slot].waitFrame = frame_;
    queue.push_back(TicketOf(slot));
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot) { Suspend(slot, WaitKind::NextFrame, nextFrame_); }
void RoutineScheduler::WaitEndOfFrame(std::uint32_t slot) { Suspend(slot, WaitKind::EndOfFrame, endOfFrame_); }
void RoutineScheduler::WaitFixedStep(std::uint32_t slot) { Suspend(slot, WaitKind::FixedStep, fixedStep_); }

void RoutineScheduler::WaitGameTime(std::uint32_t slot, double seconds) {
    records_[slot].wait = WaitKind::GameTime;
    records_[slot].waitFrame = frame_;
    // Counted from the clock of the last SetClocks: at 10.0 a wait of 0.5 wakes at 10.5, so a
    // frame at 10.4 passes it over and one at 10.6 resumes it.
    gameTimers_.push_back(Timer{TicketOf(slot), gameTime_ + seconds});
}

void RoutineScheduler::WaitRealTime(std::uint32_t slot, double seconds) {
    records_[slot].wait = WaitKind::RealTime;
    records_[slot].waitFrame = frame_;
    realTimers_.push_back(Timer{TicketOf(slot), realTime_ + seconds});
}

void RoutineScheduler::WaitPredicate(std::uint32_t slot, const std::function<bool()>* predicate, bool until) {
    // Points into the waiting routine's promise, so it may be called only after the ticket has
    // matched, which shows that the frame still exists.
    records_[slot].predicate = predicate;
    records_[slot].predicateUntil = until;
    Suspend(slot, WaitKind::Predicate, predicates_);
}

bool RoutineScheduler::WaitChild(std::uint32_t slot, Routine child) {
    // The child takes its parent's owner, so deactivating that owner stops both. The links are set
    // before the child runs, because it may end at once and Finish needs them.
    const std::uint32_t childSlot = Allocate(child.Release(), records_[slot].owner);
    records_[childSlot].parent = slot;
    records_[slot].child = childSlot;
    records_[slot].wait = WaitKind::Child;
    Resume(childSlot);
    // The child ran on the awaiting routine's stack, so it could not resume it; if it has already ended the
    // awaiting routine simply goes on.
    if (records_[slot].child == 0) {
        records_[slot].wait = WaitKind::Running;
        return false;
    }
    return true;
}

bool RoutineScheduler::WaitFor(std::uint32_t slot, const Coroutine& target) {
    // Waiting for itself would never end, so it is treated like waiting for a routine that has
    // already ended: the caller goes on at once.
    if (target.scheduler_ != this || !IsRunning(target.slot_, target.generation_) || target.slot_ == slot) {
        return false;
    }
    records_[slot].wait = WaitKind::Coroutine;
    records_[target.slot_].waiters.push_back(TicketOf(slot));
    return true;
}

void RoutineScheduler::SetClocks(int frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

void RoutineScheduler::ResumeQueue(std::vector<Ticket>& queue, WaitKind kind) {
    // `processing_` is shared by the queue passes, so a pass must not be started from a routine
    // that another pass is resuming.
    processing_.swap(queue);  // routines that wait again during this pass land in the fresh queue
    for (const Ticket& ticket : processing_) {
        if (Matches(ticket, kind)) Resume(ticket.slot);
    }
    processing_.clear();
}

void RoutineScheduler::ResumeDueTimers(std::vector<Timer>& timers, double now, WaitKind kind) {
    dueTimers_.clear();
    std::size_t kept = 0;
    for (const Timer& timer : timers) {
        if (!Matches(timer.ticket, kind)) continue;
        // The frame test gives even a zero wait one frame: begun in frame 7 its time is already
        // up, but 7 < 7 fails and it resumes in frame 8.
        const bool due = timer.wake <= now && records_[timer.ticket.slot].waitFrame < frame_;
        if (due) {
            dueTimers_.push_back(timer);
        } else {
            timers[kept++] = timer;
        }
    }
    // The list is compacted before anything resumes, since a resumed routine may append a new
    // timer to it. Due routines run in the order they began waiting, not by wake time.
    timers.resize(kept);
    for (const Timer& timer : dueTimers_) {
        if (Matches(timer.ticket, kind)) Resume(timer.ticket.slot);
    }
}

void RoutineScheduler::ResumeFixedStep() { ResumeQueue(fixedStep_, WaitKind::FixedStep); }

void RoutineScheduler::ResumeFrame(int frame, double gameTime, double realTime) {
    // The clocks are set first, so waits begun during this pass count from the new time and carry
    // the new frame number.
    SetClocks(frame, gameTime, realTime);
    ResumeQueue(nextFrame_, WaitKind::NextFrame);
    ResumeDueTimers(gameTimers_, gameTime, WaitKind::GameTime);
    ResumeDueTimers(realTimers_, realTime, WaitKind::RealTime);

    processing_.swap(predicates_);
    for (const Ticket& ticket : processing_) {
        if (!Matches(ticket, WaitKind::Predicate)) continue;
        const Record& record = records_[ticket.slot];
        // A wait begun earlier in this same pass was already tested by await_ready, so it is kept
        // for the next frame without another call.
        if (record.waitFrame >= frame_) {
            predicates_.push_back(ticket);
            continue;
        }
        const bool until = record.predicateUntil;
        if ((*record.predicate)() == until) {  // the predicate may start routines: `record` is stale after it
            Resume(ticket.slot);
        } else {
            predicates_.push_back(ticket);
        }
    }
    processing_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeQueue(endOfFrame_, WaitKind::EndOfFrame); }

}  // namespace korvel
