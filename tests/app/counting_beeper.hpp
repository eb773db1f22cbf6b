#pragma once
// A Beeper for tests: counts the beeps into an int the test keeps.

#include "sound/beeper.hpp"

namespace merovan::testing {

class CountingBeeper final : public Beeper {
public:
    explicit CountingBeeper(int& beeps) : beeps_(beeps) {}
    void beep() override { ++beeps_; }

private:
    int& beeps_;
};

}  // namespace merovan::testing
