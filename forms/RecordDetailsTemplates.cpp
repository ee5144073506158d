/*
 * Fills new "Record Details" forms with markup supplied by the record kind and registers the two
 * templates that do so. Registration adds both templates, then a sample form per layout, and last
 * the titles under which chosen samples are shown. A layout's index in the name list is the style
 * number, which AdjustNewForm passes on to the kind's GetDetailsFormSpec.
 */
#include "forms/RecordDetailsTemplates.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "registers/Reg.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEntDetailsDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CEntDetailsTextFormTemplate, CTextFormTemplate)

namespace {

// The layouts come from a method of the record object, so the register's sample record stands for
// its kind; no stored entry is needed.
CEnt* KindEnt(CReg* pReg)
{
    return pReg ? pReg->GetSampleEnt() : nullptr;
}

}  // namespace

// ---- The templates --------------------------------------------------------------------------

CEntDetailsDocFormTemplate::CEntDetailsDocFormTemplate() : CDocFormTemplate(kFormKindNumber, "Record Details")
{
    m_strWizardTitlePattern = "Record Details %sWizard";
    m_nWizardDialog = kWizardDialog;
    AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Portrait");
}

void CEntDetailsDocFormTemplate::AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    CEnt* pEnt = KindEnt(pReg);
    // A form of another class, a null register or one without a sample record leaves the form as
    // it was.
    if (!pDocForm || !pEnt)
        return;
    // The layouts end each line with "\r\n", as text forms read them; the typesetter breaks at a
    // carriage return and at a line feed alike, so the box holds one line feed per line end.
    CString text = pEnt->GetDetailsFormSpec(FORMTYPE_DOCUMENT, nStyle, param);
    ConvertCRLFToLF(text);
    pDocForm->SetTextBoxText(text);
    pDocForm->SetTextBoxFlag();
}

CEntDetailsTextFormTemplate::CEntDetailsTextFormTemplate(LPCTSTR pszRecordTitle)
    : CTextFormTemplate(43, "Record Details", pszRecordTitle)
{
    SetDescription("Record Details - Text Forms");
    m_strWizardTitlePattern = "Record Details %sWizard";
}

void CEntDetailsTextFormTemplate::AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param)
{
    auto* pText = dynamic_cast<CTextForm*>(&form);
    CEnt* pEnt = KindEnt(pReg);
    if (!pText || !pEnt)
        return;
    pText->m_strText = ExpandTerms(pEnt->GetDetailsFormSpec(FORMTYPE_TEXT, nStyle, param));
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterRecordDetailsFormTemplates(CEntConfig& config, const CRecordDetailsForms& forms)
{
    auto* pDoc = new CEntDetailsDocFormTemplate;
    config.AddFormTemplate(pDoc);
    auto* pText = new CEntDetailsTextFormTemplate(forms.m_strTextRecordTitle);
    config.AddFormTemplate(pText);
    const int count = int(forms.m_styleNames.GetSize());
    // A negative number means as many as the document template. With 5 names and a value of 3,
    // styles 0 to 2 go to both templates and 3 and 4 to the document one alone; a value of 9 is
    // cut to 5.
    const int textCount = forms.m_nTextStyles < 0 ? count : std::min(count, forms.m_nTextStyles);
    for (int i = 0; i < count; ++i) {
        config.AddSampleForms(pDoc, i, forms.m_styleNames[i], nullptr);
        if (i < textCount)
            config.AddSampleForms(pText, i, forms.m_styleNames[i], nullptr);
    }
    for (INT_PTR i = 0; i < forms.m_shownTitles.GetSize(); ++i) {
        const CString& title = forms.m_shownTitles[i];
        // With an empty default title no sample is marked as default, even if a shown title is
        // empty too.
        const BOOL bDefault = !forms.m_strDefaultTitle.IsEmpty() && title == forms.m_strDefaultTitle;
        // The styles run parallel to the titles; where the list is shorter or an item is empty,
        // the title doubles as the style name.
        const CString& style =
            i < forms.m_shownStyles.GetSize() && !forms.m_shownStyles[i].IsEmpty() ? forms.m_shownStyles[i] : title;
        for (CFormTemplate* pTemplate : {static_cast<CFormTemplate*>(pDoc), static_cast<CFormTemplate*>(pText)})
            config.SetSampleFormTitle(pTemplate, pTemplate->GetName() + " - " + style, title, bDefault);
    }
}
