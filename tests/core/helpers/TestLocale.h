#pragma once

#include <string>
#include <vector>

// A German locale, whose decimal separator is the comma, by the name the
// platform's C library knows it.
#ifdef _WIN32
const char kGermanLocale[] = "German_Germany.1252";
#else
const char kGermanLocale[] = "de_DE.UTF-8";
#endif

// Makes a locale such as "de_DE.UTF-8" usable by setlocale: the system's
// own when it is installed, otherwise compiled once with localedef into the
// build tree (the package "locales" provides it) and found through
// LOCPATH, which this sets. Returns the LOCPATH value to hand to child
// programs (empty for a system locale), or throws when neither works.
// Windows has every locale it knows built in; there this only checks.
std::string ProvideLocale(const std::string& name);
// The same for several locales at once: each missing one is compiled before
// the first look in LOCPATH.
std::string ProvideLocales(const std::vector<std::string>& names);

// Sets the whole process locale to `name` while it exists, as a program or
// a library that calls setlocale(LC_ALL, ...) would.
class ScopedProcessLocale
{
public:
    explicit ScopedProcessLocale(const std::string& name);
    ~ScopedProcessLocale();
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

private:
    std::string m_previous;
};

// Sets the TZ variable while it exists. The C library of Windows reads it
// in its own form only, such as "EST5EDT" or "CET-1CEST", with fixed rules
// for the start and end of daylight saving time.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    // Puts another zone in force; the end still brings back the one before.
    void Change(const std::string& zone);
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadZone;
    std::string m_previous;
};

// A local wall-clock time of `year` that does not exist in the time zone in
// force, because the clocks spring forward over it: "MM/DD/YYYY HH:30:00",
// or empty when the zone has no such gap that year.
std::string FindSpringForwardGap(int year);
