/*
 * Settles which unit the weights of a run are in and puts the decision into words. Decide turns
 * each Fitbit file into a UnitCheck and counts the units of the Apple Health exports; FromChecks
 * then goes by the chosen unit, the BMI, the Apple Health unit and last pounds, in that order.
 * FromChecks opens no file, so it can also work from checks gathered elsewhere. Note and Warning
 * read only the stored result.
 */
#include "ExportUnit.h"

#include "ExportFile.h"
#include "ExportWeighIns.h"
#include "RecordMembers.h"
#include "WeightRecordSource.h"
#include "WeightRecordStream.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <exception>

namespace
{
// Every record with a weight and a BMI, as the file gives them; a reading
// the fast reader gave up is read again from the start.
bool CheckFile(const ExportFile& file, UnitCheck& check)
{
    WeightRecordSource input([&file] { return file.Open(); });
    WeightRecordSource::Result result = WeightRecordSource::Result::ReadAgain;
    while (result == WeightRecordSource::Result::ReadAgain)
    {
        // Each pass starts with an empty check; otherwise the records of the pass given up would
        // count twice.
        check = UnitCheck();
        WeightRecordStream records([&check](const RecordMembers& record) { check.Add(record.Weight(), record.Bmi()); });
        result = input.ReadInto(records);
    }
    return result == WeightRecordSource::Result::Read;
}
} // namespace

ExportUnit ExportUnit::Decide(const std::vector<ExportFile>& weightFiles, WeightUnit chosen,
                              const ExportWeighIns* export_)
{
    wxLogNull quiet; // each file's own conversion reports what is wrong with it
    std::vector<UnitCheck> checks;
    int appleKilograms = 0;
    int applePounds = 0;
    bool appleUnread = false;
    for (const ExportFile& file : weightFiles)
    {
        // With a unit chosen, an Apple Health export goes on to the Fitbit test below, fails it
        // and is never read.
        if (file.GetKind() == ExportFile::Kind::AppleHealthXml && chosen == WeightUnit::Automatic)
        {
            appleUnread = appleUnread || !export_;
            if (!export_)
                continue;
            // Each export has one vote, however many records it holds. AppleHealth keeps what it
            // reads, so asking again for the same file costs no second read.
            const std::optional<WeightUnit> unit = export_->AppleHealth(file).records.MostCommonUnit();
            if (unit)
                ++(*unit == WeightUnit::Pounds ? applePounds : appleKilograms);
            continue;
        }
        UnitCheck check;
        try
        {
            // The check is added only after a complete read, so a file that fails or throws midway
            // leaves nothing in `checks`.
            if (file.GetKind() == ExportFile::Kind::FitbitWeightJson && CheckFile(file, check))
                checks.push_back(check);
        }
        catch (const std::exception&)
        {
            // Out of memory or broken: its conversion meets it again and says so.
        }
    }
    // Stays empty when no export voted. A tie, such as one export in each unit, gives kilograms.
    std::optional<WeightUnit> appleHealth;
    if (applePounds + appleKilograms > 0)
        appleHealth = applePounds > appleKilograms ? WeightUnit::Pounds : WeightUnit::Kilograms;
    return FromChecks(checks, chosen, appleHealth, appleUnread);
}

ExportUnit ExportUnit::FromChecks(const std::vector<UnitCheck>& files, WeightUnit chosen,
                                  std::optional<WeightUnit> appleHealth, bool appleUnread)
{
    ExportUnit decided;
    decided.m_unit = chosen;
    if (chosen == WeightUnit::Automatic)
    {
        // One verdict over the weigh-ins of all files together, not a vote by file, so a file with
        // a few odd weigh-ins cannot weigh as much as a long one.
        UnitCheck all;
        for (const UnitCheck& file : files)
            all.Merge(file);
        const std::optional<WeightUnit> verdict = all.Verdict();
        decided.m_unit = verdict.value_or(WeightUnit::Pounds);
        // Pounds are taken in both cases without a verdict; HasBmi tells an unclear answer from no
        // BMI at all, as Note advises differently on each.
        decided.m_basis = verdict ? Basis::FromBmi : all.HasBmi() ? Basis::NotClear : Basis::NoBmi;
        // Apple Health counts only when the BMI gives no verdict, and a known unit goes before an
        // unread one. Under AppleHealthUnread, Unit still answers pounds, while Note names no
        // unit.
        if (!verdict && appleHealth)
        {
            decided.m_unit = *appleHealth;
            decided.m_basis = Basis::FromAppleHealth;
        }
        else if (!verdict && appleUnread)
            decided.m_basis = Basis::AppleHealthUnread;
    }
    // Done for a chosen unit too. Here each file is judged by itself: if eleven files say pounds,
    // one says kilograms and the run takes pounds, the count is 1. A file without a clear verdict
    // is not counted.
    for (const UnitCheck& file : files)
    {
        const std::optional<WeightUnit> verdict = file.Verdict();
        if (verdict && *verdict != decided.m_unit)
            ++decided.m_otherUnitFiles;
    }
    return decided;
}

wxString ExportUnit::Note(const wxString& howToChoose) const
{
    const bool kilograms = m_unit == WeightUnit::Kilograms;
    switch (m_basis)
    {
    case Basis::Chosen:
        return kilograms ? _("Weights read as kilograms (as chosen).") : _("Weights read as pounds (as chosen).");
    case Basis::FromBmi:
        return kilograms ? _("Weights read as kilograms (worked out from their BMI).")
                         : _("Weights read as pounds (worked out from their BMI).");
    // FromChecks leaves the unit at pounds for NoBmi and NotClear, so their texts name pounds
    // without looking at m_unit.
    case Basis::NoBmi:
        return wxString::Format(_("Weights read as pounds: no weigh-in has a BMI to work their unit out from. If "
                                  "they are in kilograms, choose kilograms with %s."),
                                howToChoose);
    case Basis::FromAppleHealth:
        return kilograms ? _("Weights written in kilograms, the unit of the Apple Health records.")
                         : _("Weights written in pounds, the unit of the Apple Health records.");
    case Basis::AppleHealthUnread:
        return _("Weights written in the unit of the Apple Health records, once they are read.");
    case Basis::NotClear:
        break;
    }
    return wxString::Format(_("Weights read as pounds: their BMI gives no clear answer about their unit. If they "
                              "are in kilograms, choose kilograms with %s."),
                            howToChoose);
}

wxString ExportUnit::Warning() const
{
    if (m_otherUnitFiles == 0)
        return wxString();
    // m_unit is the unit the run uses; the files counted look like the other one, so the two texts
    // are crosswise.
    if (m_unit == WeightUnit::Kilograms)
        return wxString::Format(wxPLURAL("The weights of %d file look like pounds (in kilograms, weight and BMI give "
                                         "heights no adult has); they were read as kilograms all the same.",
                                         "The weights of %d files look like pounds (in kilograms, weight and BMI "
                                         "give heights no adult has); they were read as kilograms all the same.",
                                         m_otherUnitFiles),
                                m_otherUnitFiles);
    return wxString::Format(wxPLURAL("The weights of %d file look like kilograms (in pounds, weight and BMI give "
                                     "heights no adult has); they were read as pounds all the same.",
                                     "The weights of %d files look like kilograms (in pounds, weight and BMI give "
                                     "heights no adult has); they were read as pounds all the same.",
                                     m_otherUnitFiles),
                            m_otherUnitFiles);
}
