// Test runner for the window-free tests: starts the toolkit's base library
// as the command-line converter does (which also sets the process locale
// from the environment) and turns toolkit assertions into test failures.
// The environment's locale is set to C first, so that the system's error
// texts that some messages carry are the English ones the tests expect;
// tests that need another locale set it themselves. (Windows takes neither
// from the environment: its C library starts in the C locale, and system
// error texts come in the system's language.)

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << function << ": " << condition << " " << message;
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    setenv("LC_ALL", "C", 1);
    unsetenv("LANGUAGE");
#endif
    wxInitializer toolkit;
    if (!toolkit.IsOk())
    {
        fprintf(stderr, "The toolkit's base library could not start.\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    return RUN_ALL_TESTS();
}
