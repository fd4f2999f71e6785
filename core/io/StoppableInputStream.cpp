/*
 * Forwards each read to the source stream and takes over the source's end or error as its own
 * state.
 */
#include "StoppableInputStream.h"

StoppableInputStream::StoppableInputStream(wxInputStream& source, StopRequest stop)
    : wxFilterInputStream(source), m_stop(std::move(stop))
{
}

size_t StoppableInputStream::OnSysRead(void* buffer, size_t size)
{
    // Asked before the read, so that no bytes already taken from the source are lost when this
    // throws.
    ThrowIfStopRequested(m_stop);
    const size_t read = m_parent_i_stream->Read(buffer, size).LastRead();
    // The source's end or error is this stream's too.
    if (read == 0)
        m_lasterror = m_parent_i_stream->GetLastError() == wxSTREAM_NO_ERROR ? wxSTREAM_EOF
                                                                             : m_parent_i_stream->GetLastError();
    return read;
}
