#pragma once

#include <string>
#include <string_view>

// The members of one weight record that make its line, gathered while the
// record is read, member by member in the order they come. A repeated name
// takes its last value, as in the document the library builds: only a
// string is a date or time text, only a number a weight, BMI or fat; any
// other value of one of these names leaves no date or time and a value 0.
class RecordMembers
{
public:
    // The member whose value comes next, by its (unescaped) name.
    void Name(std::string_view name);

    void String(std::string_view value);
    void Number(double value);
    // null, true or false, an array or an object.
    void Other() { Number(0); }

    // Ready for the next record; the texts keep their storage.
    void Clear();

    // The texts of "date" and "time" when they are strings, else null.
    const std::string* Date() const { return m_hasDate ? &m_date : nullptr; }
    const std::string* Time() const { return m_hasTime ? &m_time : nullptr; }
    double Weight() const { return m_weight; }
    double Bmi() const { return m_bmi; }
    double Fat() const { return m_fat; }

private:
    enum class Member
    {
        Other,
        Date,
        Time,
        Weight,
        Bmi,
        Fat
    };
    Member m_current = Member::Other;
    std::string m_date;
    std::string m_time;
    bool m_hasDate = false;
    bool m_hasTime = false;
    double m_weight = 0;
    double m_bmi = 0;
    double m_fat = 0;
};
