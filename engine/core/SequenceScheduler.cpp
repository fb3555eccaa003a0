/*
 * Keeps one record per started sequence and resumes its coroutines when their wait is over. Run
 * makes a record current and resumes the last handle in its stack; the awaiters' await_suspend
 * functions then write into that record what it waits for, and Tick later asks Due. An awaited
 * sequence is pushed on the same stack and popped at its end, so its parent goes on in the same
 * Run. Stopping only marks a record that is running; Tick removes ended ones.
 */
#include "engine/core/SequenceScheduler.h"

#include <cassert>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
enum class Wait { None, Frame, Seconds, Child, Condition };

struct Record {
    uint64_t id = 0;
    const Component* owner = nullptr;
    // Owns the frames; each handle before the last is suspended, awaiting the one after it.
    std::vector<Sequence::Handle> stack;  // the innermost running sequence last
    Wait wait = Wait::None;
    uint64_t wakeFrame = 0;
    double wakeTime = 0.0;
    std::function<bool()> condition;
    bool stopped = false;
    bool running = false;
};

struct SchedulerState {
    std::vector<std::unique_ptr<Record>> records;
    Record* current = nullptr;
    uint64_t nextId = 1;
};
SchedulerState& Scheduler() {
    static SchedulerState* s = new SchedulerState();
    return *s;
}

void DestroyFrames(Record& r) {
    while (!r.stack.empty()) {
        r.stack.back().destroy();
        r.stack.pop_back();
    }
}

// Resumes the record's innermost sequence until it waits, ends or is stopped.
void Run(Record& r) {
    SchedulerState& s = Scheduler();
    r.running = true;
    while (!r.stack.empty() && !r.stopped) {
        Sequence::Handle h = r.stack.back();
        // Saved and restored because a resumed sequence may start another, which nests a second
        // Run.
        Record* outer = s.current;
        s.current = &r;
        r.wait = Wait::None;
        h.resume();
        s.current = outer;
        if (r.stopped)
            break;
        if (h.done()) {
            std::exception_ptr ex = h.promise().m_exception;
            h.destroy();
            r.stack.pop_back();
            if (ex) {
                // The awaiting sequences are destroyed, not resumed, and the exception goes on to
                // the caller of Start or Tick.
                DestroyFrames(r);
                r.running = false;
                std::rethrow_exception(ex);
            }
            continue;  // resume the sequence that awaited it
        }
        if (r.wait == Wait::Child)
            continue;  // run the awaited sequence up to its first wait
        break;
    }
    r.running = false;
    if (r.stopped)
        DestroyFrames(r);
}

bool Due(const Record& r) {
    switch (r.wait) {
        case Wait::Frame:
            return Time::FrameCount() >= r.wakeFrame;
        case Wait::Seconds:
            // The margin absorbs rounding in the times: with wakeTime 1.2, a clock at 1.199995
            // already counts as due.
            return Time::FrameCount() >= r.wakeFrame &&
                   Time::TimeSinceStartDouble() + 1e-5 >= r.wakeTime;
        case Wait::Condition:
            return Time::FrameCount() >= r.wakeFrame && r.condition();
        default:
            return false;
    }
}

Record& Current() {
    assert(Scheduler().current && "a sequence can only wait while it runs");
    return *Scheduler().current;
}
}  // namespace

void Sequence::await_suspend(std::coroutine_handle<>) {
    Record& r = Current();
    // Release empties the awaited Sequence, so its destructor does not destroy a frame the stack
    // now owns.
    r.stack.push_back(Release());
    r.wait = Wait::Child;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    Record& r = Current();
    // The frame bound holds for short waits too, so a loop of tiny waits cannot spin within one
    // pass.
    r.wakeFrame = Time::FrameCount() + 1;
    if (seconds <= 0.0f) {
        r.wait = Wait::Frame;
    } else {
        r.wait = Wait::Seconds;
        r.wakeTime = Time::TimeSinceStartDouble() + seconds;
    }
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    Record& r = Current();
    r.wait = Wait::Frame;
    r.wakeFrame = Time::FrameCount() + 1;
}

void detail::SuspendUntil(std::function<bool()> cond) {
    Record& r = Current();
    r.wait = Wait::Condition;
    r.wakeFrame = Time::FrameCount() + 1;
    r.condition = std::move(cond);
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence seq) {
    if (!seq.Valid())
        return {};
    SchedulerState& s = Scheduler();
    auto rec = std::make_unique<Record>();
    rec->id = s.nextId++;
    rec->owner = owner;
    rec->stack.push_back(seq.Release());
    // The record lives on the heap, so r stays valid if the sequence starts others and the vector
    // grows while Run works.
    Record* r = rec.get();
    s.records.push_back(std::move(rec));
    SequenceHandle handle{r->id};
    Run(*r);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& r : Scheduler().records) {
        if (r->id != handle.id || r->stopped)
            continue;
        r->stopped = true;
        // A coroutine must not be destroyed while it executes; Run frees the frames of a running
        // record once control returns to it.
        if (!r->running)
            DestroyFrames(*r);
    }
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& r : Scheduler().records) {
        if (r->owner != owner || r->stopped)
            continue;
        r->stopped = true;
        if (!r->running)
            DestroyFrames(*r);
    }
}

void SequenceScheduler::Tick() {
    SchedulerState& s = Scheduler();
    // Sequences started during the pass are not resumed in it (they ran up to their wait).
    const size_t n = s.records.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *s.records[i];
        if (r.stopped || r.stack.empty() || !Due(r))
            continue;
        Run(r);
    }
    // Drop ended records.
    size_t w = 0;
    for (size_t i = 0; i < s.records.size(); ++i) {
        Record& r = *s.records[i];
        // A record still running is kept even if stopped, because a Run further up the call stack
        // uses it.
        bool ended = (r.stopped || r.stack.empty()) && !r.running;
        if (ended) {
            DestroyFrames(r);
            continue;
        }
        // Survivors move down in start order: of A, B and C with B ended, C goes to slot 1 and two
        // records stay.
        if (w != i)
            s.records[w] = std::move(s.records[i]);
        ++w;
    }
    s.records.resize(w);
}

void SequenceScheduler::Clear() {
    for (auto& r : Scheduler().records)
        DestroyFrames(*r);
    Scheduler().records.clear();
}

size_t SequenceScheduler::Count() {
    size_t n = 0;
    for (auto& r : Scheduler().records)
        n += !r->stopped && !r->stack.empty();
    return n;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) {
    for (auto& r : Scheduler().records)
        if (r->id == handle.id)
            return !r->stopped && !r->stack.empty();
    // No record: it was dropped after its end, or the handle is zero.
    return false;
}

}  // namespace engine
