// The text a new letter of show records starts from: an example that explains how a form mixes
// fixed text with field codes and where to look for a longer one, as the care kinds' do.
#include "records/CareFormTexts.h"
#include "records/showing/ShowingEnt.h"

CString CShowingEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    if (nStyle != showing_letter_sample)
        return CString();
    return MakeCareSampleLetter("show records",
                                {{"JudgeFullName", "the full name of the judge"},
                                 {"Comments", "the judge's critique or comments"},
                                 {"RaduShortTitledName", "the normal titled name of the ~animal~ concerned"}});
}
