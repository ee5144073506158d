#include "records/showing/forms/ShowingFormTemplates.h"

#include "database/EntConfig.h"

#include "forms/LetterTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "records/showing/ShowingEnt.h"

namespace {
// What each show record's text form is printed under.
constexpr const char* kRecordTitle = "<ShowDate>, <ShowName>, <RaduShortTitledName>";

void RegisterShowRecordDetails(CEntConfig& c)
{
    CRecordDetailsForms forms;
    for (int n = 0; n < SHOWING_DETAILS_LAYOUTS; ++n)
        forms.m_styleNames.Add(GetShowingDetailsLayoutName(n));
    for (const char* title : {"Admin", "Notes", "All Details", "Results"})
        forms.m_shownTitles.Add(title);
    forms.m_strDefaultTitle = "All Details";
    forms.m_strTextRecordTitle = kRecordTitle;
    RegisterRecordDetailsFormTemplates(c, forms);
}

void RegisterShowLetter(CEntConfig& c)
{
    CLetterTemplateForms letter = MakeLetterForms(1, "$LicencedUser", CLetterDocFormTemplateBase::pictureNone);
    letter.m_styles = {{showing_letter_sample, "Sample"}, {showing_letter_blank, "Blank"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);
}
}  // namespace

void RegisterShowingFormTemplates(CEntConfig& c)
{
    // "Record Details", document and text, with the shown titles; "All Details" is the default.
    RegisterShowRecordDetails(c);
    RegisterShowLetter(c);
    // The sample custom form: the logo over the entered animal's circular ancestors.
    RegisterCircularAncestorsCustomFormTemplate(c);

    auto* pMerge = new CGizmoDocFormTemplate("Merge");
    c.AddFormTemplate(pMerge);
    AddPageCountChoices(*pMerge, CGizmoDocFormTemplate::kPageBoxes, 0, c);

    c.AddFormTemplate(new CBlankTextFormTemplate(nullptr, kRecordTitle));
}
