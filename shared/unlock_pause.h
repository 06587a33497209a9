// The pause after a refused password, which makes guessing slow: the next
// attempt waits 1 s after the first refusal, twice as long after each
// further one, at most 30 s. A right password, or a new run, starts afresh.
#pragma once

namespace tarv {

class UnlockPause {
public:
    // Times are the system clock's seconds since midnight; a wait may run
    // past midnight.
    void Refused(double now);
    void Accepted() { refusals_ = 0; }
    // True while the next attempt must still wait.
    bool Waiting(double now) const;

    // The wait after so many refusals in a row; 0 for none.
    static double WaitAfter(int refusals);

private:
    int refusals_ = 0;
    double refusedAt_ = 0;
};

}  // namespace tarv
