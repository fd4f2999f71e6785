/*
 * Switches the process-wide locale and time zone for tests and puts them back when the scoped
 * objects end. ProvideLocales first asks the C library for the wanted names; on POSIX systems it
 * then compiles the missing ones into a folder, points LOCPATH there and asks again. The time zone
 * functions go through the TZ variable, and FindSpringForwardGap searches whatever zone is then in
 * force. All of this is state shared by the whole process, so scoped objects of one kind must end
 * in reverse order.
 */
#include "TestLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace
{
bool CanUse(const std::string& name)
{
    // Copied into a string, because the next setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool usable = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return usable;
}

#ifndef _WIN32
// "de_DE.UTF-8" is compiled from the source "de_DE" with the charmap "UTF-8".
void Compile(const std::string& name, const std::string& folder)
{
    const std::size_t dot = name.find('.');
    const std::string command = "mkdir -p '" + folder + "' && localedef -i " + name.substr(0, dot) + " -f " +
                                name.substr(dot + 1) + " '" + folder + "/" + name + "' >/dev/null 2>&1";
    (void)std::system(command.c_str()); // localedef may warn and still succeed
}
#endif
} // namespace

#ifdef _WIN32
std::string ProvideLocales(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (!CanUse(name))
            throw std::runtime_error("locale " + name + " is not available");
    }
    return std::string();
}
#else
std::string ProvideLocales(const std::vector<std::string>& names)
{
    std::vector<std::string> missing;
    for (const std::string& name : names)
    {
        if (!CanUse(name))
            missing.push_back(name);
    }
    if (missing.empty())
        return std::string();
    // Compiled before the first look in LOCPATH: glibc remembers a locale it
    // did not find there for the rest of the process.
    const std::string folder = QUILLORY_TEST_LOCALES;
    for (const std::string& name : missing)
    {
        // A readable LC_NUMERIC file marks a locale compiled earlier, which is reused.
        if (access((folder + "/" + name + "/LC_NUMERIC").c_str(), R_OK) != 0)
            Compile(name, folder);
    }
    setenv("LOCPATH", folder.c_str(), 1);
    for (const std::string& name : missing)
    {
        // This second check decides, since the exit status of localedef is ignored.
        if (!CanUse(name))
            throw std::runtime_error("locale " + name + " is not available and localedef could not make it");
    }
    return folder;
}
#endif

std::string ProvideLocale(const std::string& name)
{
    return ProvideLocales({name});
}

ScopedProcessLocale::ScopedProcessLocale(const std::string& name) : m_previous(std::setlocale(LC_ALL, nullptr))
{
    // Throws before the locale is changed, so nothing needs restoring although the destructor will
    // not run.
    ProvideLocale(name);
    std::setlocale(LC_ALL, name.c_str());
}

ScopedProcessLocale::~ScopedProcessLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

namespace
{
// A null zone removes the variable; tzset then makes the C library take in the change.
void SetTimeZoneVariable(const std::string* zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone->c_str() : ""); // an empty value removes it
    _tzset();
#else
    if (zone)
        setenv("TZ", zone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}
} // namespace

// The flag keeps an unset TZ apart from one set to an empty text, which an empty m_previous alone
// could not.
ScopedTimeZone::ScopedTimeZone(const std::string& zone) : m_hadZone(std::getenv("TZ") != nullptr)
{
    if (m_hadZone)
        m_previous = std::getenv("TZ");
    SetTimeZoneVariable(&zone);
}

ScopedTimeZone::~ScopedTimeZone()
{
    SetTimeZoneVariable(m_hadZone ? &m_previous : nullptr);
}

void ScopedTimeZone::Change(const std::string& zone)
{
    SetTimeZoneVariable(&zone);
}

std::string FindSpringForwardGap(int year)
{
    for (int day = 1; day <= 366; ++day)
    {
        // Noon of the day, which no clock change touches, names its date.
        std::tm noon = {};
        noon.tm_year = year - 1900;
        noon.tm_mday = day; // mktime carries days past January over
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        // In a year of 365 days, day 366 becomes January 1 of the next year, which ends the
        // search.
        if (std::mktime(&noon) == static_cast<std::time_t>(-1) || noon.tm_year != year - 1900)
            break;
        for (int hour = 0; hour < 24; ++hour)
        {
            std::tm fields = noon;
            fields.tm_hour = hour;
            // Only a gap that covers half past an hour is found.
            fields.tm_min = 30;
            fields.tm_isdst = -1;
            const std::time_t moment = std::mktime(&fields);
            const std::tm* local = std::localtime(&moment);
            // mktime moves a time that does not exist, so its hour comes back changed: in New York
            // on March 12, 2023, 02:30 does, giving "03/12/2023 02:30:00". An hour that occurs
            // twice in autumn keeps its number and passes.
            if (local && local->tm_hour == hour)
                continue;
            char text[64];
            std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:30:00", noon.tm_mon + 1, noon.tm_mday, year, hour);
            return text;
        }
    }
    return std::string();
}
