#pragma once

#include <wx/string.h>

// What a batch run does with an output file that exists: the window asks
// the user, the command line answers from its options.
class ExistingOutputPolicy
{
public:
    enum class Choice
    {
        Keep,      // leave the existing file alone; this input is not converted
        Overwrite, // replace it
        Rename     // write the new file under the first free numbered name
    };

    struct Answer
    {
        Choice choice = Choice::Keep;
        // The same choice for every existing output still to come; the run
        // then asks no more.
        bool forAllRemaining = false;
    };

    virtual ~ExistingOutputPolicy() = default;

    // Decides for the existing output `path`. `severalFiles`: the run has
    // more than one input, so an answer for all of them may be given.
    virtual Answer Decide(const wxString& path, bool severalFiles) = 0;
};
