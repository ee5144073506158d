#include "records/showing/forms/ShowingFormTemplates.h"

#include "forms/CareFormTemplates.h"
#include "forms/RecordDetailsTemplates.h"
#include "records/CareFormTexts.h"
#include "records/showing/ShowingEnt.h"

namespace {
// What each show record's text form is printed under.
constexpr const char* kRecordTitle = "<ShowDate>, <ShowName>, <RaduShortTitledName>";
}  // namespace

void RegisterShowingFormTemplates(CEntConfig& c)
{
    // The care kinds' templates, with the show record's Record Details: its five layouts, the
    // results shown beside Admin, Notes and All Details (the default).
    CRecordDetailsForms details;
    for (int n = 0; n < SHOWING_DETAILS_LAYOUTS; ++n)
        details.m_styleNames.Add(GetShowingDetailsLayoutName(n));
    for (const char* title : {"Admin", "Notes", "All Details", "Results"})
        details.m_shownTitles.Add(title);
    details.m_strDefaultTitle = "All Details";
    details.m_strTextRecordTitle = kRecordTitle;
    static_assert(showing_letter_sample == CARE_LETTER_SAMPLE && showing_letter_blank == 0,
                  "the show record's sample and blank letters are the care kinds' styles");
    RegisterCareFormTemplates(c, kRecordTitle, &details);
}
