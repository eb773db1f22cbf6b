#pragma once
// The seam the board's sound goes through. The sound alert beeps through a Beeper; the running
// board's is SDL's audio output (ui/sdl_beeper.hpp), and tests put one in that counts the beeps.

namespace merovan {

/// Makes a sound; the sound alert beeps through it, and tests count the beeps.
class Beeper {
public:
    virtual ~Beeper() = default;

    /// Starts one alert beep (the alert tone, alert_tone.hpp) and returns without waiting for it.
    /// Never fails.
    virtual void beep() = 0;
};

}  // namespace merovan
