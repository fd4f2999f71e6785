#pragma once

#include <cstdint>

// Told how far a batch run has come, and asked after each input whether
// the run is to stop (the window's progress box and its Cancel button).
class BatchProgress
{
public:
    virtual ~BatchProgress() = default;

    // Before the input at `index` (counted from 0) is taken on.
    virtual void Starting(int index) = 0;

    // After each input: true ends the run there. The input under way is
    // always finished; those not reached count as not converted. Asked
    // also after each block of an Apple Health export as it is read: true
    // ends the run there, before anything of it is written.
    virtual bool StopRequested() = 0;

    // How far through an Apple Health export's document the run is, in
    // bytes, and its size (-1 when unknown): told after each block read.
    virtual void Reading(std::int64_t done, std::int64_t total)
    {
        (void)done;
        (void)total;
    }
};
