/*
 * Turns named layout texts into forms, and lets a user create a form from a template. A template
 * holds its layouts in maps that share the layout name as key, and fills them on first need,
 * either completely or one layout at a time; m_bPartialLayouts records which. To make a form, the
 * layout is set up, its text is loaded into a new form object, the form is adjusted, and the
 * result goes back as a definition text with a number. The wizard path in CForm loads that text
 * into the form being created.
 */
#include "database/FormTemplate.h"

#include "platform/base/Assert.h"

#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CForm, CConfigObject)
IMPLEMENT_DYNAMIC(CFormTemplate, CObject)

// ---- CForm ------------------------------------------------------------------------------------

CString CForm::SaveOwnPart()
{
    CStringArray items;
    items.Add(kOwnPartVersion);
    return PackStringArray(items);
}

// Accepts just what SaveOwnPart writes, a packed list of one item holding the version. A further
// item or another version is refused, so the two methods must change together.
BOOL CForm::LoadOwnPart(const CString& text)
{
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == kOwnPartVersion;
}

// One set of hooks, made at the first call and shared by all callers through the reference.
// Without chooseTemplate no form can be created here; runWizard is needed only for templates that
// have a wizard.
CForm::CWizardHooks& CForm::WizardHooks()
{
    static CWizardHooks hooks;
    return hooks;
}

BOOL CForm::EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser)
{
    // The cast is unchecked: pOwner must be null or really point to a CReg.
    CReg* pReg = static_cast<CReg*>(pOwner);
    // Only bit 0 is read here, so 3 means a form and 2 does not; the whole value is still handed
    // on.
    const BOOL bForForm = (lUser & 1) != 0;
    return bNew ? RunTemplateWizard(pParent, caption, pReg, bForForm, lUser)
                : EditFormProperties(pParent, caption, pReg, bForForm, lUser);
}

BOOL CForm::RunTemplateWizard(CWnd* pParent, const CString&, CReg* pReg, BOOL bForForm, LPARAM)
{
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    const CWizardHooks& hooks = WizardHooks();
    if (!pConfig || !hooks.chooseTemplate)
        return FALSE;
    CString templateName;
    if (!hooks.chooseTemplate(pParent, pReg, GetFormType(), bForForm, templateName))
        return FALSE;
    CFormTemplate* pTemplate = pConfig->FindFormTemplate(GetFormType(), templateName);
    if (!pTemplate)
        return FALSE;
    // Must come before CreateChoice, which copies the default layout's name: on a fresh template
    // that name is set only when the first layout is added.
    pTemplate->CallSetUpIfNoLayouts();
    std::unique_ptr<CFormTemplateData> choice = pTemplate->CreateChoice(CString(), -1);
    // A template without a wizard goes on with its defaults. The hook receives the owning pointer
    // itself, as a unique_ptr cannot be copied, and must leave an object in it because it is
    // dereferenced below.
    if (pTemplate->HasWizard() && (!hooks.runWizard || !hooks.runWizard(pParent, pReg, *pTemplate, bForForm, choice)))
        return FALSE;
    CString definition;
    int nNumber = -1;
    pTemplate->GenerateFormDefinition(0, pReg, *choice, definition, nNumber, CString());
    if (definition.IsEmpty() || !LoadFromString(definition))
        return FALSE;
    // Set only after the definition has loaded, so a cancelled or failed run does not assign the
    // new number.
    m_nId = nNumber;
    return TRUE;
}

// ---- CFormTemplate ----------------------------------------------------------------------------

CFormTemplate::~CFormTemplate() = default;

void CFormTemplate::Reset()
{
    m_data.m_strLayout.Empty();
    m_data.m_nStyle = -1;
    m_layouts.RemoveAll();
    m_bPartialLayouts = FALSE;
    m_layoutNumbers.RemoveAll();
    m_listingFlags.RemoveAll();
    m_listingValues.RemoveAll();
    m_strName.Empty();
    // This text is also a marker: GetWizardTitle compares with it to choose its fixed titles, so
    // both places must change together.
    m_strWizardTitlePattern = "%sWizard";
    m_strSingularCategory = "Form";
    m_strPluralCategory = "Forms";
    m_strThirdCategory.Empty();
    m_nFormKindNumber = -1;
}

int CFormTemplate::GetFormTypeForParam(const CString&) const
{
    return GetFormType();
}

// An empty layout or a negative style means the template's default; style 0 is a real choice. The
// result is a separate object, so changing it leaves the defaults alone.
std::unique_ptr<CFormTemplateData> CFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto choice = std::make_unique<CFormTemplateData>();
    choice->m_strLayout = layout.IsEmpty() ? m_data.m_strLayout : layout;
    choice->m_nStyle = nStyle >= 0 ? nStyle : m_data.m_nStyle;
    return choice;
}

void CFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                      const CString& param)
{
    CreateFormFromLayout(dwFlags, pReg, form, choice, param);
}

// Does nothing by default. CreateFormFromLayout calls it last, once the layout is loaded, and not
// at all when only the number is wanted.
void CFormTemplate::AdjustNewForm(CReg*, CForm&, int, const CString&) {}

void CFormTemplate::CallSetUpIfNoLayouts()
{
    if (HasLayouts() && !m_bPartialLayouts)
        return;
    // Layouts built singly are still in the maps when the full set-up runs; AddLayout writes with
    // SetAt, so a repeated name is replaced, not doubled.
    m_bPartialLayouts = FALSE;
    SetUpLayouts();
}

// Builds only the wanted layout where it can, which spares the full set-up. With neither a name
// nor a default to go by, or with the full set already there, it leaves the work to
// CallSetUpIfNoLayouts.
void CFormTemplate::CallSetUpForLayout(const CString& name)
{
    const CString wanted = name.IsEmpty() ? m_data.m_strLayout : name;
    CString text;
    if (wanted.IsEmpty() || (HasLayouts() && !m_bPartialLayouts)) {
        CallSetUpIfNoLayouts();
        return;
    }
    if (m_layouts.Lookup(wanted, text))
        return;
    // A layout built alone does not become the default: that stays the full set-up's first.
    const CString defaultLayout = m_data.m_strLayout;
    const BOOL built = SetUpLayout(wanted) && m_layouts.Lookup(wanted, text);
    m_data.m_strLayout = defaultLayout;
    // Marked even when the wanted layout was not built: with layouts present and the flag clear,
    // the fallback below would take the set for complete and return at once.
    if (HasLayouts())
        m_bPartialLayouts = TRUE;
    if (!built)
        CallSetUpIfNoLayouts();
}

void CFormTemplate::AddLayout(LPCTSTR pszName, const CString& text, int nNumber, int nListed, int nListValue)
{
    // The expanded name is the key in all four maps, so lookups must use it and not the raw one.
    const CString name = ExpandTerms(pszName ? pszName : "");
    m_layouts.SetAt(name, text);
    // -1 stands for the template's own number, taken as it is at this moment; setting
    // m_nFormKindNumber later does not reach layouts already added.
    m_layoutNumbers.SetAt(name, nNumber == -1 ? m_nFormKindNumber : nNumber);
    m_listingFlags.SetAt(name, nListed);
    m_listingValues.SetAt(name, nListValue);
    if (m_data.m_strLayout.IsEmpty())
        m_data.m_strLayout = name;
}

namespace {
// The map's names sorted, so that lists do not follow the hash order.
std::vector<CString> SortedNames(const CNamedStringMap& map)
{
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(map.GetCount()));
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString name, value;
        map.GetNextAssoc(pos, name, value);
        names.push_back(name);
    }
    // Compare is case-sensitive, so "Z" sorts before "a".
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}
}  // namespace

// The two arrays run in parallel and leave out layouts whose listing flag is 0; GetAllLayouts
// includes those and gives numbers in place of listing values.
void CFormTemplate::GetLayouts(CStringArray& names, CArray<int, int>& values)
{
    names.RemoveAll();
    values.RemoveAll();
    CallSetUpIfNoLayouts();
    for (const CString& name : SortedNames(m_layouts)) {
        int listed = 0, value = 0;
        if (m_listingFlags.Lookup(name, listed) && listed != 0) {
            m_listingValues.Lookup(name, value);
            names.Add(name);
            values.Add(value);
        }
    }
}

void CFormTemplate::GetAllLayouts(CStringArray& names, CArray<int, int>& numbers)
{
    names.RemoveAll();
    numbers.RemoveAll();
    CallSetUpIfNoLayouts();
    for (const CString& name : SortedNames(m_layouts)) {
        names.Add(name);
        numbers.Add(GetLayoutNumber(name));
    }
}

int CFormTemplate::GetLayoutNumber(const CString& name) const
{
    int number = 0;
    return m_layoutNumbers.Lookup(name, number) ? number : m_nFormKindNumber;
}

CString CFormTemplate::GetLayoutText(const CString& name) const
{
    CString text;
    m_layouts.Lookup(name, text);
    return text;
}

// An empty definition with number -1 means no form object could be made. Under
// FORM_MAKE_NUMBER_ONLY the definition is empty too, but the number is valid.
void CFormTemplate::GenerateFormDefinition(DWORD dwFlags, CReg* pReg, const CFormTemplateData& choice,
                                           CString& definition, int& nNumber, const CString& param)
{
    definition.Empty();
    std::unique_ptr<CForm> form = CreateFormObject();
    if (!form) {
        nNumber = -1;
        return;
    }
    CreateFormForView(dwFlags, pReg, *form, choice, param);
    if (!(dwFlags & FORM_MAKE_NUMBER_ONLY))
        definition = form->SaveToString();
    nNumber = form->m_nId;
}

void CFormTemplate::CreateFormFromLayout(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                         const CString& param)
{
    CallSetUpForLayout(choice.m_strLayout);
    // Set before loading so that a number-only call can return without parsing the text, and again
    // afterwards so that the layout's number stands whatever the load did to it.
    form.m_nId = GetLayoutNumber(choice.m_strLayout);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // A name the template lacks loads an empty text, which the form refuses.
    if (form.LoadFromString(GetLayoutText(choice.m_strLayout)))
        form.m_nId = GetLayoutNumber(choice.m_strLayout);
    AdjustNewForm(pReg, form, choice.m_nStyle, param);
}

CString CFormTemplate::GetWizardTitle(BOOL bForForm) const
{
    if (m_strWizardTitlePattern == "%sWizard")
        return bForForm ? "Form Wizard" : "Template Wizard";
    CString title;
    // Any other pattern needs one %s: "%sSetup" gives "Setup" for a form and "Template Setup" for
    // a template.
    title.Format(m_strWizardTitlePattern, bForForm ? "" : "Template ");
    return title;
}

void CFormTemplate::SetName(LPCTSTR pszName)
{
    m_strName = pszName ? pszName : "";
    // Only an empty description follows the name: after SetName("A") and SetName("B") it is still
    // "A".
    if (m_strDescription.IsEmpty())
        m_strDescription = m_strName;
}

CString FormatSampleFormSpec(LPCTSTR name, LPCTSTR title, LPCTSTR param2, DWORD flags, LPCTSTR param4,
                             LPCTSTR objectName)
{
    CString text;
    // Null parts become empty but keep their colons, so each part stays in its place: name "n" and
    // flags 5 alone give "n:::5::". The cast makes the argument match %lu whatever type DWORD is.
    text.Format("%s:%s:%s:%lu:%s:%s", name ? name : "", title ? title : "", param2 ? param2 : "",
                static_cast<unsigned long>(flags), param4 ? param4 : "", objectName ? objectName : "");
    return text;
}

// Empty entries keep their separator, so "a", "" and "b" give "a;;b"; an empty list gives an empty
// text.
CString JoinWithSemicolons(const CStringArray& entries)
{
    CString text;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (i > 0)
            text += ";";
        text += entries[i];
    }
    return text;
}
