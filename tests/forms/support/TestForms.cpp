/*
 * Supplies the form tests with a simple form that holds plain text, templates that hand out
 * layouts of it, and a document with one register set up to use them. GetFormsTestConfig builds
 * the shared configuration on its first call and sets the two template pointers as it does so,
 * which is why DetailsTemplate and CustomTemplate call it before they read them. CFormsTestDoc
 * then starts a register on that same configuration, so what one test changes in a template is
 * seen by the next.
 */
#include "tests/forms/support/TestForms.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"

#include "database/FieldIds.h"
#include "database/RegDocSettings.h"
#include "registers/FormMapMgr.h"

// Packs three items, or four for a document, which adds its paper: a text form saves "t", its own
// part and its text. LoadFromString relies on this order and count.
CString CTestForm::SaveToString() const
{
    CStringArray items;
    items.Add(m_nType == FORMTYPE_DOCUMENT ? "d" : "t");
    items.Add(SaveOwnPart());
    items.Add(m_strText);
    if (m_nType == FORMTYPE_DOCUMENT)
        items.Add(m_strPrinterPaper);
    return PackStringArray(items);
}

BOOL CTestForm::LoadFromString(const CString& text)
{
    CStringArray items;
    const bool doc = m_nType == FORMTYPE_DOCUMENT;
    // The count is checked before any item is read, and the own part is loaded last, so text of
    // the wrong kind is refused before it changes the form.
    if (!UnpackStringArray(text, items) || items.GetSize() != (doc ? 4 : 3) || items[0] != (doc ? "d" : "t") ||
        !LoadOwnPart(items[1]))
        return FALSE;
    m_strText = items[2];
    m_strPrinterPaper = doc ? items[3] : CString();
    return TRUE;
}

BOOL CTestForm::SetPrinterPaperName(const CString& name)
{
    if (m_nType != FORMTYPE_DOCUMENT)
        return FALSE;
    m_strPrinterPaper = name;
    return TRUE;
}

// One hook shared by every form; it stays set until a test clears it.
std::function<BOOL(CTestForm& form)>& CTestForm::PropertiesHook()
{
    static std::function<BOOL(CTestForm&)> hook;
    return hook;
}

BOOL CTestForm::EditFormProperties(CWnd*, const CString&, CReg*, BOOL, LPARAM)
{
    // Without a hook, editing counts as not done.
    return PropertiesHook() ? PropertiesHook()(*this) : FALSE;
}

void CTestFormTemplate::SetUpLayouts()
{
    // Counts the calls, so a test can tell how often the layouts were set up.
    ++m_nSetUps;
    for (const SLayout& layout : m_layoutsToAdd) {
        CTestForm form(m_nType);
        form.m_strText = "layout " + layout.name;
        AddLayout(layout.name, form.SaveToString(), layout.number, layout.listed);
    }
}

// Leaves its arguments in the text where a test can read them: style 512 with "p" adds " style 512
// param p".
void CTestFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString& param)
{
    CString extra;
    extra.Format(" style %d", nStyle);
    auto& testForm = static_cast<CTestForm&>(form);
    testForm.m_strText += extra;
    if (!param.IsEmpty())
        testForm.m_strText += " param " + param;
}

IMPLEMENT_DYNAMIC(CTestDocFormTemplate, CFormTemplate)

namespace {
CTestFormTemplate* s_pDetails = nullptr;
CTestFormTemplate* s_pCustom = nullptr;
}  // namespace

CEntConfig& GetFormsTestConfig()
{
    // Built once and kept until the program ends.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->SetTitleTemplate("<Name>");
        c->BuildIndexes();
        c->m_primaryField = a_str_name;

        s_pDetails = new CTestFormTemplate(FORMTYPE_TEXT, 43, "Record Details");
        s_pDetails->m_strWizardTitlePattern = "Record Details %sWizard";
        s_pDetails->m_layoutsToAdd = {{"Plain", -1, 1}, {"Fancy", 44, 1}, {"Unlisted", 45, 0}};
        c->AddFormTemplate(s_pDetails);
        c->AddSampleForms(s_pDetails, 2, "Styled ",
                          "Plain:Plain::0::Details Sample;Fancy:Never:Letter:4::;Fancy:Later::512:p:Later Sample");
        c->AddFixedFormName(FORMTYPE_TEXT, "Record Details - Styled Plain");

        s_pCustom = new CTestDocFormTemplate(103, "Custom Form");
        s_pCustom->m_layoutsToAdd = {{"Blank", -1, 1}};
        c->AddFormTemplate(s_pCustom);
        c->AddSampleForms(s_pCustom, 1, "", ":Card:Letter Paper:0:q:Card Sample");
        c->SetDefaultSampleFormName(FORMTYPE_TEXT, "Details Sample");

        // Parallel arrays, each closed by a null or zero entry: "Stock Text" goes with id 7,
        // "Internal" with 8. They are static so that the pointers stay good after this function
        // returns.
        static const LPCTSTR names[] = {"Stock Text", "Internal", nullptr};
        static const LPCTSTR definitions[] = {"stock definition", "internal", nullptr};
        static const int ids[] = {7, 8, 0};
        static const int types[] = {FORMTYPE_TEXT, FORMTYPE_TEXT, 0};
        static const LPCTSTR second[] = {"", "", nullptr};
        static const DWORD flags[] = {0, 0x20000, 0};
        c->SetKindPointers(names, definitions, ids, types, second, flags);
        return c;
    }();
    return *pConfig;
}

CTestFormTemplate& DetailsTemplate()
{
    GetFormsTestConfig();
    return *s_pDetails;
}

CTestFormTemplate& CustomTemplate()
{
    GetFormsTestConfig();
    return *s_pCustom;
}

CFormsTestDoc::CFormsTestDoc() : reg(new CReg)
{
    doc.SetSettings(new CRegDocSettings);
    reg->Init(&doc, &GetFormsTestConfig());
    // Managers are added in the order of their index, so each k needs one. In the two form ranges,
    // the distance from the range's start gives the kind of form.
    for (int k = 0; k < CReg::nListManagers; ++k) {
        if (k >= CReg::listDocFormTemplates && k <= CReg::listHtmlFormTemplates)
            reg->AddListManager(CFormMapMgr::Create(k - CReg::listDocFormTemplates, FALSE));
        else if (k >= CReg::listDocForms && k <= CReg::listHtmlForms)
            reg->AddListManager(CFormMapMgr::Create(k - CReg::listDocForms, TRUE));
        else
            reg->AddListManager(new CConfigObjectMapMgr);
    }
}
