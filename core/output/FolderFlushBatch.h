#pragma once

#include <map>
#include <utility>

// Folders flushed to disk once for a batch of files instead of after each
// file. While a batch is open, a folder in which AtomicFileWriter gave a
// finished file its name is flushed when the batch closes: a run of 10,000
// files into one folder flushes it once, not 10,000 times. Each file's own
// bytes still reach the disk before the file takes its name, so a name
// that survives a power cut always names a complete file; what the batch
// delays is only that the new names are on disk when it closes.
//
// One batch at a time, on the thread that writes the files. (On Windows a
// finished file's name is on disk when its move returns: nothing to do.)
class FolderFlushBatch
{
public:
    FolderFlushBatch();
    ~FolderFlushBatch();
    FolderFlushBatch(const FolderFlushBatch&) = delete;
    FolderFlushBatch& operator=(const FolderFlushBatch&) = delete;

    // Records the open folder `folder` for the open batch; false when there
    // is none, and the caller flushes the folder itself.
    static bool Defer(int folder);

private:
    // Flushes every folder recorded so far.
    void Flush();

    // Device and file number of each folder -> a descriptor of its own.
    std::map<std::pair<unsigned long long, unsigned long long>, int> m_folders;
};
