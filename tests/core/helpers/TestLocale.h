#pragma once

#include <string>

// Makes a locale such as "de_DE.UTF-8" usable by setlocale: the system's
// own when it is installed, otherwise compiled once with localedef into the
// build tree (the package "locales" provides it) and found through
// LOCPATH, which this sets. Returns the LOCPATH value to hand to child
// programs (empty for a system locale), or throws when neither works.
std::string ProvideLocale(const std::string& name);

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

// Sets the TZ variable while it exists.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadZone;
    std::string m_previous;
};
