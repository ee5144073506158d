/*
 * Builds the layouts of several template families in their constructors and fills the forms made
 * from them. A layout named "Fixed" is common to these families: the text templates rewrite it
 * with their initial text, the document templates add it with an empty text or a chain of page
 * boxes, and the Custom Form asks for it by name. The generation templates put their generation
 * count into the choice in CreateChoice, and CreateFormForView reads it back from there, so a
 * choice of another type makes no form. Generated text passes through ExpandTerms before it is
 * stored in the form.
 */
#include "forms/MiscFormTemplates.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "forms/GizmoBox.h"
#include "forms/TextBoxes.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBlankTextFormTemplate, CTextFormTemplate)
IMPLEMENT_DYNAMIC(CMiscDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CMiscTextFormTemplate, CTextFormTemplate)
IMPLEMENT_DYNAMIC(CGizmoDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CGensDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CGensTextFormTemplate, CTextFormTemplate)

namespace {

// The text templates' "Fixed" layout again, now holding the initial text.
void SetFixedText(CTextFormTemplate& tmpl, LPCTSTR pszText)
{
    // The form is loaded from the existing layout first, so that its other settings carry over and
    // just the text changes. A null text is stored as an empty one.
    CTextForm form;
    form.LoadFromString(tmpl.GetLayoutText("Fixed"));
    form.m_strText = pszText ? pszText : "";
    tmpl.AddLayout("Fixed", form.SaveToString(), -1, 1, 1);
}

CString NamedWizardTitle(LPCTSTR pszName)
{
    // The doubled percent sign survives this Format as "%s", so the name "Merge" gives "Merge
    // %sWizard", a pattern still to be formatted once more.
    CString title;
    title.Format("%s %%sWizard", pszName ? pszName : "");
    return title;
}

}  // namespace

CString ToCrLfLineEnds(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        // The test looks back in the source, not in the output: "a\nb\r\n" becomes "a\r\nb\r\n". A
        // line feed at index 0 has nothing before it and gets its carriage return too.
        if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

// ---- Custom Form ---------------------------------------------------------------------------

CBlankTextFormTemplate::CBlankTextFormTemplate(LPCTSTR pszInitialText, LPCTSTR pszRecordTitle)
    : CTextFormTemplate(CTextFormTemplate::kBlankTemplateNumber, "Custom Form", pszRecordTitle)
{
    SetFixedText(*this, pszInitialText);
    SetDescription("Custom Forms");
}

CString CBlankTextFormTemplate::BuildExplanation(const CString& summary)
{
    CString shown = summary;
    shown.Replace("<", "\\<");  // the placeholders show as written
    CString text = "The content of a form such as this is defined by text containing placeholders for fields taken "
                   "from the database. E.g. if your form were to include the lines:\n";
    text += shown;
    text += "\nThen with the current record they would be replaced with:\n";
    // Unescaped this time: the same placeholders now act as fields and print the current record's
    // values below the lines that show how they are written.
    text += summary;
    text += "\nYou can also do a certain amount of 'programming' within a text form by using a combination of output "
            "fields as in the above example together with 'text macros'. Please refer to section 'Forms and "
            "Pedigree Layouts: Formatting Instructions And Format Codes' of the User Guide for further "
            "information.\n\n----\nNOTE: To change the contents of this form, select 'Form Properties' from the "
            "Form menu. This also allows you to set the point, if any, where lines are automatically wrapped.";
    return text;
}

void CBlankTextFormTemplate::CreateFormForView(DWORD, CReg* pReg, CForm& form, const CFormTemplateData&, const CString&)
{
    // The caller's flags, choice and param are ignored; the layout is asked for with zero flags
    // and a choice that names "Fixed". A form that is not a text form is left untouched.
    auto* pText = dynamic_cast<CTextForm*>(&form);
    if (!pText)
        return;
    CallSetUpIfNoLayouts();
    CFormTemplateData fixed;
    fixed.m_strLayout = "Fixed";
    CreateFormFromLayout(0, pReg, form, fixed, CString());
    // Without a register or a sample record the summary stays empty, and the explanation is still
    // built with blank example lines.
    CString summary;
    if (pReg && pReg->GetSampleEnt())
        summary = pReg->GetSampleEnt()->GetSummaryTemplate();
    // Terms are expanded before the line ends are converted, so that a bare line feed brought in
    // by an expansion is converted as well. The assignment replaces the text the layout supplied.
    pText->m_strText = ToCrLfLineEnds(ExpandTerms(BuildExplanation(summary)));
}

// ---- Generic named templates ---------------------------------------------------------------

CMiscDocFormTemplate::CMiscDocFormTemplate(LPCTSTR pszName, int nFormKindNumber)
    : CDocFormTemplate(nFormKindNumber, pszName)
{
    AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Portrait");
    m_strWizardTitlePattern = NamedWizardTitle(pszName);
    m_nWizardDialog = kWizardDialog;
}

CMiscTextFormTemplate::CMiscTextFormTemplate(LPCTSTR pszName, int nFormKindNumber, LPCTSTR pszInitialText)
    : CTextFormTemplate(nFormKindNumber, pszName)
{
    SetFixedText(*this, pszInitialText);
    m_strWizardTitlePattern = NamedWizardTitle(pszName);
}

// ---- Merge fields --------------------------------------------------------------------------

CGizmoDocFormTemplate::CGizmoDocFormTemplate(LPCTSTR pszName) : CDocFormTemplate(kFormKindNumber, pszName)
{
    m_nWizardDialog = kWizardDialog;
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    // The id AddBox gave the box before, which the next box's position refers to. 0 means there is
    // none yet, so "Page 1" keeps its default position.
    int previous = 0;
    for (int page = 1; page <= kPageBoxes; ++page) {
        auto box = std::make_unique<CGizmoBox>();
        box->m_data.m_name.Format("Page %d", page);
        if (previous) {
            // Each page's box follows the one before it.
            box->m_data.m_vert.m_kind = CBoxPosition::posAfter;
            box->m_data.m_vert.m_refId = previous;
        }
        previous = form.AddBox(std::move(box));
    }
    AddLayout("Fixed", form.SaveToString(), -1, 1, 1);
}

void CGizmoDocFormTemplate::AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    if (pDocForm && m_pfnMergeForm)
        m_pfnMergeForm(pReg, *pDocForm, nStyle, param);
}

void KeepMergeFormPages(CReg*, CDocForm& form, int nStyle, const CString&)
{
    // Style 2 keeps three pages. The clamp makes a negative style keep one page and a style above
    // 8 keep all nine.
    const int pages = std::clamp(nStyle + 1, 1, CGizmoDocFormTemplate::kPageBoxes);
    // Working down from "Page 9" deletes a box before the one its position refers to, so no
    // remaining box refers to a deleted one. A page the form does not have is skipped.
    for (int page = CGizmoDocFormTemplate::kPageBoxes; page > pages; --page) {
        CString name;
        name.Format("Page %d", page);
        if (const CBox* pBox = form.FindBox(name))
            form.DeleteBox(pBox);
    }
}

CGizmoDocFormTemplate* RegisterMergeFormTemplate(CEntConfig& config)
{
    auto* pMerge = new CGizmoDocFormTemplate("Merge");
    pMerge->m_pfnMergeForm = &KeepMergeFormPages;
    config.AddFormTemplate(pMerge);
    // The styles start at 0, the numbering KeepMergeFormPages counts on when it keeps style + 1
    // pages.
    AddPageCountChoices(*pMerge, CGizmoDocFormTemplate::kPageBoxes, 0, config);
    return pMerge;
}

void AddPageCountChoices(CFormTemplate& tmpl, int nPages, int nFirstStyle, CEntConfig& config)
{
    // nFirstStyle shifts the style numbers but not the names: three pages from style 6 register 6,
    // 7 and 8 as "1 page", "2 pages" and "3 pages".
    for (int i = 0; i < nPages; ++i) {
        CString name;
        if (i == 0)
            name = "1 page";
        else
            name.Format("%d pages", i + 1);
        config.AddSampleForms(&tmpl, nFirstStyle + i, name, nullptr);
    }
}

// ---- Generation-based templates ------------------------------------------------------------

CGensDocFormTemplate::CGensDocFormTemplate(LPCTSTR pszName, int nFormKindNumber)
    : CDocFormTemplate(nFormKindNumber, pszName)
{
    AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Portrait");
    m_strWizardTitlePattern = NamedWizardTitle(pszName);
    m_nWizardDialog = kWizardDialog;
}

std::unique_ptr<CFormTemplateData> CGensDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CDocFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CGensDocFormTemplateChoice>();
    // The base class returns its own choice object, which cannot become the derived type, so its
    // fields are copied by assignment into the derived choice. The generation count then starts
    // from the template's own setting.
    static_cast<CDocFormTemplateChoice&>(*choice) = static_cast<const CDocFormTemplateChoice&>(*base);
    choice->m_gens = m_gensData;
    return choice;
}

void CGensDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                             const CString& param)
{
    const auto* pGens = dynamic_cast<const CGensDocFormTemplateChoice*>(&choice);
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    if (!pGens || !pDocForm)
        return;
    // Template data carried by the choice takes precedence; without it the template's own is used.
    CreateForm(dwFlags, pReg, *pDocForm, choice, pGens->m_templateData ? *pGens->m_templateData : m_templateData,
               pGens->m_formData, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    CString text;
    BuildGenerationsText(text, pReg, *pDocForm, pGens->m_nStyle, pGens->m_gens, param);
    // The text goes to a simple text box named "Text"; a layout with no such box drops it without
    // an error.
    if (auto* pBox = dynamic_cast<CSimpleTextBox*>(pDocForm->FindBox("Text")))
        pBox->m_simpleData.m_strText = ExpandTerms(text);
}

CGensTextFormTemplate::CGensTextFormTemplate(LPCTSTR pszName, int nFormKindNumber, LPCTSTR pszInitialText)
    : CTextFormTemplate(nFormKindNumber, pszName)
{
    SetFixedText(*this, pszInitialText);
    m_strWizardTitlePattern = NamedWizardTitle(pszName);
}

std::unique_ptr<CFormTemplateData> CGensTextFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CTextFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CGensTextFormTemplateChoice>();
    // As in the document template, the base's fields are copied into the derived choice, because
    // CreateFormForView accepts no other type.
    static_cast<CTextFormTemplateData&>(*choice) = static_cast<const CTextFormTemplateData&>(*base);
    choice->m_gens = m_gensData;
    return choice;
}

void CGensTextFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                              const CString& param)
{
    const auto* pGens = dynamic_cast<const CGensTextFormTemplateChoice*>(&choice);
    auto* pText = dynamic_cast<CTextForm*>(&form);
    if (!pGens || !pText)
        return;
    CreateForm(dwFlags, pReg, form, *pGens, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // Set after CreateForm so that a line limit taken from the layout does not remain in force; 0
    // means no wrapping.
    pText->m_data.m_nMaxLineLength = 0;
    CString text;
    BuildGenerationsText(text, pReg, *pText, pGens->m_nStyle, pGens->m_gens, param);
    pText->m_strText = ExpandTerms(text);
}
