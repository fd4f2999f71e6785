#include "PendingTemporaryFiles.h"

#include <atomic>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>

#include <cwchar>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace
{
// Only a few files are pending at any time (one per conversion running).
const int kSlots = 16;
#ifdef _WIN32
const std::size_t kNameLength = 1024;
#else
const std::size_t kNameLength = 128;
#endif

// Written before `folder` is set and read after it, so that the handler,
// which may run at any moment, never sees half a name.
struct Slot
{
    std::atomic<bool> used{false};
    std::atomic<bool> pending{false};
    std::atomic<PendingTemporaryFiles::FolderHandle> folder{-1};
    PendingTemporaryFiles::Name name[kNameLength] = {};
};
Slot g_slots[kSlots];
std::once_flag g_installed;

#ifdef _WIN32
BOOL WINAPI RemovePendingFiles(DWORD /*event*/)
{
    for (Slot& slot : g_slots)
    {
        if (slot.pending.load(std::memory_order_acquire))
            ::DeleteFileW(slot.name);
    }
    return FALSE; // the next handler, in the end the system's, ends the process
}

void InstallHandlers()
{
    ::SetConsoleCtrlHandler(RemovePendingFiles, TRUE);
}

std::size_t LengthOf(const wchar_t* name)
{
    return std::wcslen(name);
}
#else
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

// Only async-signal-safe calls: unlinkat, sigaction, raise.
void RemovePendingFiles(int signalNumber)
{
    for (Slot& slot : g_slots)
    {
        if (slot.pending.load(std::memory_order_acquire))
            unlinkat(slot.folder.load(std::memory_order_relaxed), slot.name, 0);
    }
    for (std::size_t index = 0; index < sizeof kSignals / sizeof kSignals[0]; ++index)
    {
        if (kSignals[index] == signalNumber)
            sigaction(signalNumber, &g_previous[index], nullptr);
    }
    raise(signalNumber); // delivered, with its default action, once this returns
}

void InstallHandlers()
{
    for (std::size_t index = 0; index < sizeof kSignals / sizeof kSignals[0]; ++index)
    {
        struct sigaction current;
        if (sigaction(kSignals[index], nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
            continue; // ignored, or handled by the program itself
        g_previous[index] = current;
        struct sigaction removing = {};
        removing.sa_handler = RemovePendingFiles;
        sigemptyset(&removing.sa_mask);
        for (const int other : kSignals)
            sigaddset(&removing.sa_mask, other);
        sigaction(kSignals[index], &removing, nullptr);
    }
}

std::size_t LengthOf(const char* name)
{
    return std::strlen(name);
}
#endif
} // namespace

namespace PendingTemporaryFiles
{
int Add(FolderHandle folder, const Name* name)
{
    std::call_once(g_installed, InstallHandlers);
    const std::size_t length = LengthOf(name);
    if (length >= kNameLength)
        return -1;
    for (int index = 0; index < kSlots; ++index)
    {
        Slot& slot = g_slots[index];
        bool expected = false;
        if (!slot.used.compare_exchange_strong(expected, true))
            continue;
        std::memcpy(slot.name, name, (length + 1) * sizeof(Name));
        slot.folder.store(folder, std::memory_order_relaxed);
        slot.pending.store(true, std::memory_order_release);
        return index;
    }
    return -1;
}

void Remove(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    g_slots[slot].pending.store(false, std::memory_order_release);
    g_slots[slot].used.store(false, std::memory_order_release);
}
} // namespace PendingTemporaryFiles
