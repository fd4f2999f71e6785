#pragma once

// Windows-only helpers for tests: files held open the way another program
// holds them, and the few places where Wine, which runs the Windows tests
// on Linux, is known to behave unlike Windows.

#ifdef _WIN32
#include <windows.h>

#include <wx/log.h>
#include <wx/string.h>

#include <string>

// Holds an existing file open for reading, as another program would,
// sharing it only as `share` allows: FILE_SHARE_READ lets nobody write it,
// FILE_SHARE_READ | FILE_SHARE_WRITE lets others write but not delete or
// replace it, 0 lets nobody open it at all.
class HeldFile
{
public:
    HeldFile(const wxString& path, DWORD share)
        : m_handle(CreateFileW(path.wc_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr))
    {
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Release()
    {
        if (IsOpen())
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// The toolkit's message for a file it could not open, with the system's
// code and text for the reason (texts differ between Windows languages,
// and between Windows and Wine).
inline std::string CantOpenMessage(const wxString& path, DWORD code)
{
    return wxString::Format("can't open file '%s' (error %lu: %s)", path, code, wxSysErrorMsgStr(code)).utf8_string();
}

inline bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Windows refuses to open a file with the read-only attribute for writing,
// administrators included. Wine keeps the attribute as missing write
// permission bits on the Linux file, which do not bind root: Wine run as
// root (as the test machine does) opens such a file for writing. Tests
// of read-only files skip with this reason where that is so.
const char kWineIgnoresReadOnly[] =
    "Wine run as root opens read-only files for writing, which Windows refuses; the same check "
    "is made here with a file held open without write sharing, which Wine enforces as Windows does";

// Whether the system refuses to write a read-only file in `folder`.
inline bool ReadOnlyAttributeHonoured(const wxString& folder)
{
    const wxString probe = folder + "\\read-only-probe";
    HANDLE file = CreateFileW(probe.wc_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    file = CreateFileW(probe.wc_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool honoured = file == INVALID_HANDLE_VALUE;
    if (!honoured)
        CloseHandle(file);
    SetFileAttributesW(probe.wc_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(probe.wc_str());
    return honoured;
}

// Skips the current test where Wine lets read-only files be written.
#define QUILLORY_SKIP_UNLESS_READ_ONLY_HONOURED(folder)                                                             \
    do                                                                                                              \
    {                                                                                                               \
        if (!ReadOnlyAttributeHonoured(folder))                                                                     \
            GTEST_SKIP() << (RunningUnderWine() ? kWineIgnoresReadOnly                                              \
                                                : "this system lets read-only files be written");                   \
    } while (false)
#endif
