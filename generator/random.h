#pragma once
#include "platform/types.h"

// The program's one pseudo-random generator. It starts at 1 and is never reseeded: the
// synthesis and the Options preview draw from the same sequence, so each changes the dots of
// the other.
class Random {
  public:
    Random() = default;
    explicit Random(DWORD state) : state_(state) {}

    DWORD State() const { return state_; }

    // The next value, 0 to 32767.
    short Draw() {
        state_ = Step(state_);
        return Value(state_);
    }

    // The next count values, handed in order to use(i, value) for i from 0. Four states are
    // kept in flight and each is moved four places at once, so that the multiplications do not
    // wait on each other: the random strip of every row draws this way.
    template <class Use> void Draw(int count, Use&& use) {
        int i = 0;
        if (count >= 4) {
            DWORD a = Step(state_), b = Step(a), c = Step(b), d = Step(c);
            for (;; i += 4) {
                use(i, Value(a));
                use(i + 1, Value(b));
                use(i + 2, Value(c));
                use(i + 3, Value(d));
                state_ = d;
                if (count - i < 8) break;
                a = StepFour(a);
                b = StepFour(b);
                c = StepFour(c);
                d = StepFour(d);
            }
            i += 4;
        }
        for (; i < count; ++i)
            use(i, Draw());
    }

    // Moves count values on without drawing them. A step is an affine map of the state, so
    // count steps are one map, made by squaring: a band of rows starts at its row directly.
    void Skip(unsigned long long count) {
        DWORD multiplier = kMultiplier, increment = 1u;
        for (; count != 0; count >>= 1) {
            if (count & 1) state_ = state_ * multiplier + increment;
            increment = increment * multiplier + increment;
            multiplier *= multiplier;
        }
    }

    bool operator==(const Random&) const = default;

    static constexpr DWORD kMultiplier = 0x015A4E35u;
    static constexpr short Value(DWORD state) { return static_cast<short>((state >> 16) & 0x7FFF); }

  private:
    // Four steps in one: state * m^4 + (m^3 + m^2 + m + 1), modulo 2^32.
    static constexpr DWORD kMultiplierFour = kMultiplier * kMultiplier * kMultiplier * kMultiplier;
    static constexpr DWORD kIncrementFour =
        kMultiplier * kMultiplier * kMultiplier + kMultiplier * kMultiplier + kMultiplier + 1u;

    static DWORD Step(DWORD state) { return state * kMultiplier + 1u; }
    static DWORD StepFour(DWORD state) { return state * kMultiplierFour + kIncrementFour; }

    DWORD state_ = 1;
};
