/*
 * Keeps one duplicated descriptor per folder in the batch that g_open points to, and syncs and
 * closes them when that batch is destroyed. Defer reaches the batch through g_open alone.
 */
#include "FolderFlushBatch.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
FolderFlushBatch* g_open = nullptr;
} // namespace

FolderFlushBatch::FolderFlushBatch()
{
    // A second batch alive at the same time is not registered, so its map stays empty.
    if (!g_open)
        g_open = this;
}

FolderFlushBatch::~FolderFlushBatch()
{
    Flush();
    if (g_open == this)
        g_open = nullptr;
}

void FolderFlushBatch::Flush()
{
#ifndef _WIN32
    for (const auto& folder : m_folders)
    {
        fsync(folder.second);
        close(folder.second);
    }
#endif
    m_folders.clear();
}

bool FolderFlushBatch::Defer(int folder)
{
#ifdef _WIN32
    (void)folder;
    return false;
#else
    struct stat status;
    if (!g_open || fstat(folder, &status) != 0)
        return false;
    const auto key = std::make_pair<unsigned long long, unsigned long long>(status.st_dev, status.st_ino);
    if (g_open->m_folders.count(key) != 0)
        return true;
    // The duplicate stays valid after the caller closes `folder`; Flush closes it.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return false;
    g_open->m_folders.emplace(key, own);
    return true;
#endif
}
