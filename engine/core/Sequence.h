#pragma once
// Timed sequences: C++20 coroutines owned by a component that wait in game time.
//
//   engine::Sequence Crusher::Cycle() {
//       co_await engine::WaitForSeconds(0.2f);   // game seconds; zero waits to the next frame
//       co_await engine::NextFrame();
//       co_await Other();                         // runs another sequence to its end
//   }
//   StartSequence(Cycle());
//
// A sequence runs at once up to its first wait; it stops when its component's object is switched
// off or destroyed, or when stopped by handle. Waiting sequences resume after the frame updates.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// Identifies a started sequence; zero is none.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

/// A coroutine that can be started on a component or awaited by another sequence.
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { m_exception = std::current_exception(); }
        std::exception_ptr m_exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Sequence() {
        if (m_handle)
            m_handle.destroy();
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return bool(m_handle); }

    /// Awaiting a sequence runs it to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !m_handle; }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

/// Waits the given game seconds (scaled time); zero or less waits until the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's sequence pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

namespace detail {
/// Suspends the running sequence until cond() holds (checked once a frame).
void SuspendUntil(std::function<bool()> cond);
}  // namespace detail

/// Waits until a condition holds, checked once a frame in the sequence pass.
template <class Pred>
struct WaitUntil {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    Pred pred;
    bool await_ready() { return pred(); }
    void await_suspend(std::coroutine_handle<>) {
        detail::SuspendUntil([this] { return pred(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
