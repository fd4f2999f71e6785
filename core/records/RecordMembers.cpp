/*
 * Keeps one record's members as a parser hands them on: Name picks the field that the next value
 * call fills, so it must come first. Clear readies the same object for another record. When a
 * member repeats, its last value counts.
 */
#include "RecordMembers.h"

// Compared as views: comparing with a C string would measure it first, for
// every member of every record.
void RecordMembers::Name(std::string_view name)
{
    m_current = name == std::string_view("date")     ? Member::Date
                : name == std::string_view("time")   ? Member::Time
                : name == std::string_view("weight") ? Member::Weight
                : name == std::string_view("bmi")    ? Member::Bmi
                : name == std::string_view("fat")    ? Member::Fat
                                                     : Member::Other;
}

void RecordMembers::String(std::string_view value)
{
    switch (m_current)
    {
    case Member::Date:
        m_date.assign(value);
        m_hasDate = true;
        break;
    case Member::Time:
        m_time.assign(value);
        m_hasTime = true;
        break;
    default:
        // A text counts as no number: "weight": "82" sets the weight to 0.
        Number(0);
    }
}

void RecordMembers::Number(double value)
{
    switch (m_current)
    {
    case Member::Date:
        m_hasDate = false;
        break;
    case Member::Time:
        m_hasTime = false;
        break;
    case Member::Weight:
        m_weight = value;
        break;
    case Member::Bmi:
        m_bmi = value;
        break;
    case Member::Fat:
        m_fat = value;
        break;
    case Member::Other:
        break;
    }
}

void RecordMembers::Clear()
{
    m_current = Member::Other;
    // The old texts stay in m_date and m_time, which hold this record's values only while their
    // flags are true.
    m_hasDate = false;
    m_hasTime = false;
    m_weight = 0;
    m_bmi = 0;
    m_fat = 0;
}
