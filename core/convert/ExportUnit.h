#pragma once

#include "ConversionOptions.h"
#include "UnitCheck.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class ExportFile;
class ExportWeighIns;

// The unit of an export's weights, decided once for a run. Fitbit writes
// every file of an export in the account's one unit, so with the automatic
// choice the median height that weight and BMI give over all the Fitbit
// weigh-ins that have a BMI decides it (UnitCheck); without a BMI, or
// without a clear answer, pounds, as most accounts keep them. Whatever
// the choice, the files whose own weigh-ins clearly say the other unit are
// counted, for one warning for the run. An Apple Health export gives each
// weight's unit: the unit most of them are in is taken when the Fitbit
// files give no answer (their weights are read in the run's unit; an Apple
// Health weight is converted into it, whatever it is).
class ExportUnit
{
public:
    enum class Basis
    {
        Chosen,    // the person chose the unit
        FromBmi,   // worked out from the weigh-ins' BMI
        NoBmi,     // automatic, but no weigh-in has a BMI: pounds
        NotClear,  // automatic, but the BMI gives no clear answer: pounds
        FromAppleHealth, // automatic: the unit most Apple Health weights are in
        AppleHealthUnread // automatic, to be taken from Apple Health records not read yet
    };

    // Reads the Fitbit files among `weightFiles` (the Google Health ones
    // have no BMI), and with `export_` the Apple Health exports' records
    // through it (read there once for the run; without it their unit is
    // not known yet, AppleHealthUnread); a file that does not read to its
    // end says nothing. Logs nothing.
    static ExportUnit Decide(const std::vector<ExportFile>& weightFiles, WeightUnit chosen,
                             const ExportWeighIns* export_ = nullptr);
    // The decision from the checks of each file, and the unit most Apple
    // Health weights are in (none without any).
    static ExportUnit FromChecks(const std::vector<UnitCheck>& files, WeightUnit chosen,
                                 std::optional<WeightUnit> appleHealth = std::nullopt, bool appleUnread = false);

    WeightUnit Unit() const { return m_unit; }
    bool operator==(const ExportUnit& other) const
    {
        return m_unit == other.m_unit && m_basis == other.m_basis && m_otherUnitFiles == other.m_otherUnitFiles;
    }
    Basis GetBasis() const { return m_basis; }
    // How many files look like the other unit.
    int FilesOfOtherUnit() const { return m_otherUnitFiles; }

    // The decision, for the run's first line, for example "Weights read as
    // kilograms (worked out from their BMI)."; when the unit could not be
    // worked out it says how to choose it: `howToChoose` names the choice
    // (an option, a field of the window).
    wxString Note(const wxString& howToChoose) const;
    // The warning that files look like the other unit, or nothing.
    wxString Warning() const;

private:
    WeightUnit m_unit = WeightUnit::Pounds;
    Basis m_basis = Basis::Chosen;
    int m_otherUnitFiles = 0;
};
