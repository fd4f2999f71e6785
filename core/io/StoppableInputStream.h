#pragma once

#include "ReadingStop.h"

#include <wx/stream.h>

// Passes the bytes of another stream on, asking `stop` before each piece is
// read from it: a reader of lines or of a zip entry stops within one piece
// when asked (ReadingStopped).
class StoppableInputStream : public wxFilterInputStream
{
public:
    StoppableInputStream(wxInputStream& source, StopRequest stop);

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    StopRequest m_stop;
};
