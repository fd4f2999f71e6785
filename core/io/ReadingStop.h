#pragma once

#include <functional>

// Asked now and then while a file is read (every few thousand records, or
// before each piece of a stream): true stops the reading, so that closing
// the window or choosing other files is not kept waiting for the end of a
// large file. A reader that is stopped throws ReadingStopped, which leaves
// every reader beneath the one who asked; it is no failure of the file and
// derives from no standard exception, so that nothing in between takes it
// for one.
using StopRequest = std::function<bool()>;

struct ReadingStopped
{
};

// Throws ReadingStopped when `stop` is given and asks for it.
inline void ThrowIfStopRequested(const StopRequest& stop)
{
    if (stop && stop())
        throw ReadingStopped();
}
