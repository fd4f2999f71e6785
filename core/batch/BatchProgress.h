#pragma once

// Told how far a batch run has come, and asked after each input whether
// the run is to stop (the window's progress box and its Cancel button).
class BatchProgress
{
public:
    virtual ~BatchProgress() = default;

    // Before the input at `index` (counted from 0) is taken on.
    virtual void Starting(int index) = 0;

    // After each input: true ends the run there. The input under way is
    // always finished; those not reached count as not converted.
    virtual bool StopRequested() = 0;
};
