#pragma once

#include <string>

struct WeighIn;

// One output format: how the weigh-ins of a file are written down. It
// decides nothing about them (WeighInSelector does); it turns each into
// bytes, and says what comes before and after them. A new format is a new
// implementation of this and nothing else.
class WeighInFormat
{
public:
    virtual ~WeighInFormat() = default;

    // Appends the bytes of one weigh-in to `body`.
    virtual void Append(const WeighIn& weighIn, std::string& body) = 0;

    // The bytes before and after the weigh-ins, once the last has been
    // appended. `body` is all their bytes when NeedsWholeBody is true;
    // otherwise it may be empty (they were written out as they came).
    virtual void Frame(const std::string& body, std::string& head, std::string& tail) = 0;

    // True when the bytes around the weigh-ins depend on all of them (a
    // size or a checksum), so that nothing can be written before the last.
    virtual bool NeedsWholeBody() const = 0;

    // False when the format writes no instant (WeighIn::utcSeconds), which
    // then need not be worked out: it costs time on large files.
    virtual bool NeedsInstants() const { return true; }
};
