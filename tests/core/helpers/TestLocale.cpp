#include "TestLocale.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <unistd.h>

namespace
{
bool CanUse(const std::string& name)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool usable = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return usable;
}

// "de_DE.UTF-8" is compiled from the source "de_DE" with the charmap "UTF-8".
void Compile(const std::string& name, const std::string& folder)
{
    const std::size_t dot = name.find('.');
    const std::string command = "mkdir -p '" + folder + "' && localedef -i " + name.substr(0, dot) + " -f " +
                                name.substr(dot + 1) + " '" + folder + "/" + name + "' >/dev/null 2>&1";
    (void)std::system(command.c_str()); // localedef may warn and still succeed
}
} // namespace

std::string ProvideLocale(const std::string& name)
{
    if (CanUse(name))
        return std::string();
    // Compiled before the first look in LOCPATH: glibc remembers a locale it
    // did not find there for the rest of the process.
    const std::string folder = QUILLORY_TEST_LOCALES;
    if (access((folder + "/" + name + "/LC_NUMERIC").c_str(), R_OK) != 0)
        Compile(name, folder);
    setenv("LOCPATH", folder.c_str(), 1);
    if (!CanUse(name))
        throw std::runtime_error("locale " + name + " is not available and localedef could not make it");
    return folder;
}

ScopedProcessLocale::ScopedProcessLocale(const std::string& name) : m_previous(std::setlocale(LC_ALL, nullptr))
{
    ProvideLocale(name);
    std::setlocale(LC_ALL, name.c_str());
}

ScopedProcessLocale::~ScopedProcessLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone) : m_hadZone(std::getenv("TZ") != nullptr)
{
    if (m_hadZone)
        m_previous = std::getenv("TZ");
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_hadZone)
        setenv("TZ", m_previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
