#pragma once

#include <wx/choice.h>

#include <utility>
#include <vector>

// A drop-down list whose entries stand for the values of an enum: the one
// place where a list's positions are tied to values. A list of the window
// gets a new entry by being given one more pair.
template <typename Value>
class EnumChoice : public wxChoice
{
public:
    using Entry = std::pair<Value, wxString>; // the value and its label

    EnumChoice(wxWindow* parent, std::vector<Entry> entries) : wxChoice(parent, wxID_ANY)
    {
        for (const Entry& entry : entries)
        {
            Append(entry.second);
            m_values.push_back(entry.first);
        }
        SetSelection(0);
    }

    // The value of the entry chosen; the first entry's while none is.
    Value GetValue() const
    {
        const int selection = GetSelection();
        return selection >= 0 && static_cast<std::size_t>(selection) < m_values.size() ? m_values[selection]
                                                                                         : m_values.front();
    }

    // Chooses the entry of `value`; a value that has none changes nothing.
    void SetValue(Value value)
    {
        for (std::size_t index = 0; index < m_values.size(); ++index)
        {
            if (m_values[index] == value)
                SetSelection(static_cast<int>(index));
        }
    }

private:
    std::vector<Value> m_values;
};
