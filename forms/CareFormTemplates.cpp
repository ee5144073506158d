/*
 * Registers the form templates shared by the care records in a fixed order, starting with the
 * record details, which come from the caller or are assembled here from the care layouts.
 */
#include "forms/CareFormTemplates.h"

#include "database/EntConfig.h"

#include "forms/LetterTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "records/CareFormTexts.h"

CRecordDetailsForms CareRecordDetailsForms(LPCTSTR pszRecordTitle)
{
    CRecordDetailsForms details;
    // Names are added in layout number order, so a name's position in the list equals its layout
    // number.
    for (int layout = 0; layout < care_details_count; ++layout)
        details.m_styleNames.Add(CareDetailsLayoutName(layout));
    // The shown titles are a chosen subset; a layout left out here still has its style name.
    for (int layout : {care_details_admin, care_details_all, care_details_notes})
        details.m_shownTitles.Add(CareDetailsLayoutName(layout));
    details.m_strDefaultTitle = CareDetailsLayoutName(care_details_all);
    details.m_strTextRecordTitle = pszRecordTitle;
    return details;
}

void RegisterCareFormTemplates(CEntConfig& c, LPCTSTR pszRecordTitle, const CRecordDetailsForms* pDetails)
{
    // "Record Details", document and text, with the shown titles of both.
    RegisterRecordDetailsFormTemplates(c, pDetails ? *pDetails : CareRecordDetailsForms(pszRecordTitle));

    CLetterTemplateForms letter = MakeLetterForms(1, "$LicencedUser", CLetterDocFormTemplateBase::pictureNone);
    static_assert(CARE_LETTER_SAMPLE == 1, "the sample letter is style 1, the blank one style 0");
    // The first number is the style; the sample is listed ahead of the blank letter although its
    // number is higher.
    letter.m_styles = {{CARE_LETTER_SAMPLE, "Sample"}, {0, "Blank"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);

    RegisterCircularAncestorsCustomFormTemplate(c);
    RegisterMergeFormTemplate(c);

    // The text form of Record Details is in above.
    c.AddFormTemplate(new CBlankTextFormTemplate(nullptr, pszRecordTitle));
}
