#pragma once
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine::test {

/// Steps whole frames until `done` holds, bounded by a generous wall-clock guard for work
/// that runs on another thread (local sockets). False when the guard ran out.
template <class F> bool StepUntil(TestWorld& w, F done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        w.Step();
        std::this_thread::yield();
    }
    return true;
}

} // namespace engine::test
