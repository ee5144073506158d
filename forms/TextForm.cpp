/*
 * Keeps text forms as packed strings, finds them by name, turns them into plain lines for a
 * record, and remembers recent forms and print settings. A definition is looked up first among the
 * stored forms and then among the built-in ones, and its text is expanded, stripped of typesetting
 * codes, tidied and wrapped. If the expansion read unreliable records, a warning goes above the
 * result. Recent names and print settings live in the document's settings under the register's
 * number, and a register without a document or settings simply has none.
 */
#include "forms/TextForm.h"

#include "foundation/BracketExpr.h"
#include "foundation/LayoutText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/TextLines.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "typeset/TextStyle.h"
#include "typeset/Typesetter.h"

namespace {
// Shared by the form data, the form and the print settings. Each loader accepts this value alone,
// so changing it makes everything stored before unreadable to all three.
constexpr const char* kVersion = "a";
}  // namespace

// ---- CTextFormData ----------------------------------------------------------------------------

void CTextFormData::Reset()
{
    m_strTitle.Empty();
    m_nMaxLineLength = kDefaultMaxLineLength;
    m_nFileKind = FILEKIND_TEXT;
}

CString CTextFormData::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    items.Add(m_strTitle);
    items.Add(IntToStr(m_nMaxLineLength));
    items.Add(FileKindToCode(m_nFileKind));
    return PackStringArray(items);
}

// Starts from the defaults, but a failure part way keeps what was read before it: with a bad
// length the title is already replaced. The result must be checked before the data is used.
BOOL CTextFormData::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != kVersion)
        return FALSE;
    m_strTitle = items[1];
    int length = 0;
    // Zero is accepted as a length; only text that is not a number, or a negative one, fails.
    if (!StrToInt(items[2], length) || length < 0)
        return FALSE;
    m_nMaxLineLength = length;
    int kind = 0;
    if (!FileKindFromCode(items[3], kind))
        return FALSE;
    m_nFileKind = kind;
    return TRUE;
}

// ---- CTextForm --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTextForm, CForm)

CTextForm::CTextForm(const CTextForm& other) : CForm()
{
    *this = other;
}

// Members are copied one by one, and of the base only the id. A member added to the form must be
// added here, which also serves the copy constructor and so Clone, and to IsEqual.
CTextForm& CTextForm::operator=(const CTextForm& other)
{
    m_nId = other.m_nId;
    m_data = other.m_data;
    m_strText = other.m_strText;
    return *this;
}

BOOL CTextForm::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CTextForm*>(&other);
    return pOther && m_nId == pOther->m_nId && m_data == pOther->m_data && m_strText == pOther->m_strText;
}

void CTextForm::Reset()
{
    CForm::Reset();
    m_data.Reset();
    m_strText.Empty();
}

// The form's data is itself a packed string, packed again as one item, so separators inside it or
// the text do not disturb the outer list.
CString CTextForm::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    items.Add(SaveOwnPart());
    items.Add(m_data.SaveToString());
    items.Add(m_strText);
    return PackStringArray(items);
}

BOOL CTextForm::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != kVersion)
        return FALSE;
    if (!LoadOwnPart(items[1]) || !m_data.LoadFromString(items[2]))
        return FALSE;
    // The body is set last, so a form that failed to load has an empty text, even if its own part
    // or its data was already read.
    m_strText = items[3];
    return TRUE;
}

// Holds the one dialog function for all text forms. It is made on first use, so it can be set
// during start-up whatever the order of initialisation, and it is empty until someone assigns it.
CTextForm::CPropertiesDialogFn& CTextForm::PropertiesDialog()
{
    static CPropertiesDialogFn fn;
    return fn;
}

// The dialog edits this form directly. With none installed the answer is FALSE, as if nothing was
// changed.
BOOL CTextForm::EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM)
{
    const CPropertiesDialogFn& dialog = PropertiesDialog();
    return dialog ? dialog(pParent, caption, pReg, bForForm, *this) : FALSE;
}

// ---- CTextFormMapMgr ----------------------------------------------------------------------------

CTextFormMapMgr::CTextFormMapMgr(BOOL bHoldsForms, CReg* pReg) : CFormMapMgr(FORMTYPE_TEXT, bHoldsForms, pReg)
{
    m_strNote = GetDescription(bHoldsForms);
    // The name prompts speak of templates in both lists.
    CConfigObjectKindCallbacks<CTextForm, &CTextFormMapMgr::GetTemplateKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CTextForm);
    m_listOptions.strButtonNoun = bHoldsForms ? "Form" : "Template";
    m_listOptions.strCaptionFormat = bHoldsForms ? "~Organise~ %s" : "Text Form %s";
}

const CString& CTextFormMapMgr::GetTemplateKindName()
{
    // Static, because the caller gets a reference that must outlive the call.
    static const CString name = "Template";
    return name;
}

CString CTextFormMapMgr::GetDescription(BOOL bHoldsForms)
{
    return bHoldsForms ? CString("A text form is a form layout which produces simple formatted text. \r\n\r\n"
                                 "Whilst you can print a text form, they are really intended for situations where "
                                 "you want to transfer textual output from ~AppName~ to other applications. \r\n\r\n"
                                 "A good example of this is if you wish to produce a textual pedigree to email to "
                                 "someone.")
                       : CString("A text form template is a standard 'pattern' or style from which text forms may "
                                 "be created.");
}

void InstallTextForms()
{
    // The factory's first argument is not used; each call makes a new manager for either the forms
    // or the templates.
    CFormMapMgr::Factory(FORMTYPE_TEXT) = [](int, BOOL bHoldsForms) -> CFormMapMgr* {
        return new CTextFormMapMgr(bHoldsForms);
    };
}

// ---- Looking forms up -----------------------------------------------------------------------------

BOOL LookUpTextFormDefinition(const CReg& reg, const CString& name, BOOL bUserForms, CString& definition)
{
    // Every path that returns FALSE leaves the caller's definition untouched.
    if (name.IsEmpty())
        return FALSE;
    const CConfigObjectMapMgr* pMgr =
        bUserForms ? reg.GetUserFormMapMgr(FORMTYPE_TEXT) : reg.GetSampleFormMapMgr(FORMTYPE_TEXT);
    CString text;
    // A stored text wins over the built-in one, so a form the user has changed is found in its
    // changed state. An empty stored text counts as not found and falls through.
    if (pMgr && pMgr->m_definitions.Lookup(name, text) && !text.IsEmpty()) {
        definition = text;
        return TRUE;
    }
    // A built-in form is stored without its text: the record kind supplies it.
    text = bUserForms ? CFormMapMgr::GetRegBuiltInDefinition(const_cast<CReg&>(reg), FORMTYPE_TEXT, name)
                      : reg.GetSampleFormItemText(FORMTYPE_TEXT, name);
    if (text.IsEmpty())
        return FALSE;
    definition = text;
    return TRUE;
}

BOOL IsUserTextForm(const CReg& reg, const CString& name)
{
    const CConfigObjectMapMgr* pMgr = reg.GetUserFormMapMgr(FORMTYPE_TEXT);
    CString text;
    // Only the presence of the name matters. The text is ignored, so a built-in form listed with
    // an empty definition counts too.
    return pMgr && !name.IsEmpty() && pMgr->m_definitions.Lookup(name, text);
}

// A listed form is stock when its stored text is empty, or is exactly equal to the default made
// for that name. One changed character makes it the user's own.
BOOL IsStockTextForm(const CReg& reg, const CString& name)
{
    const CConfigObjectMapMgr* pMgr = reg.GetUserFormMapMgr(FORMTYPE_TEXT);
    CString text;
    if (!pMgr || name.IsEmpty() || !pMgr->m_definitions.Lookup(name, text))
        return FALSE;
    if (text.IsEmpty())
        return TRUE;
    const CString made = CFormMapMgr::GetRegDefaultFormDefinition(const_cast<CReg&>(reg), FORMTYPE_TEXT, name);
    // The first test covers names with no default: without one, a stored text is the user's own.
    return !made.IsEmpty() && made == text;
}

// ---- Generating -------------------------------------------------------------------------------

CString ExpandTextFormTemplate(const CReg& reg, int nEntry, const CString& text)
{
    // Markup inside the record's values is escaped here, so that a brace in a name, say, is not
    // taken for a typesetting code when the codes are stripped below.
    const CString tokens = reg.ExpandFieldTokens(nEntry, text, nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP);
    // Tokens must be expanded before the brackets, as the expressions work on the values, and the
    // codes go last, as an expression's result may still hold some.
    return CTypesetter::StripCodes(ExpandBracketExpressions(tokens));
}

void MakeWarnedTextFormLines(const CReg& reg, int nEntry, const CString& text, int nMaxLineLength, CStringArray& lines)
{
    CUnreliableEnts read;
    CString body;
    {
        // The watch lasts for this block alone: it is over before the list of unreliable entries
        // is examined, and covers just the reading done for the body.
        CUnreliableReadWatch watch(reg.GetDoc(), read);
        body = ExpandTextFormTemplate(reg, nEntry, text);
    }
    MakeTextFormLines(body, nMaxLineLength, lines);
    if (read.IsEmpty())
        return;
    CStringArray warning;
    MakeTextFormLines(read.GetIncludedWarning(), nMaxLineLength, warning);
    // An empty line parts the warning from the body. Two warning lines and ten body lines make
    // thirteen in all.
    warning.Add(CString());
    lines.InsertAt(0, &warning);
}

void MakeTextFormLines(const CString& expandedBody, int nMaxLineLength, CStringArray& lines)
{
    CString text = expandedBody;
    // Line ends are reduced to a single character for the tidying and restored after it. Without
    // this step the later replacement would turn an existing "\r\n" into "\r\r\n".
    text.Replace("\r\n", "\n");
    TidyBlankLines(text);
    text.Replace("\n", "\r\n");
    SplitAndWrapLines(lines, text, nMaxLineLength);
}

void GetTextFormStyle(const CRegDoc* pDoc, CTextStyle& style)
{
    // The document's own style of that name is preferred, and the built-in definition is used when
    // it is missing or does not read.
    if (!CTextStyle::FromStringOrName(GetTextStyleMap(pDoc), TEXT_FORM_STYLE_NAME, style))
        style.LoadFromString(TEXT_FORM_FALLBACK_STYLE);
}

// ---- Recently used ------------------------------------------------------------------------------

namespace {
CRegDocSettings* SettingsOf(const CReg& reg)
{
    // Null for a register without a document, so callers must test the result.
    return reg.GetDoc() ? reg.GetDoc()->GetSettings() : nullptr;
}
}  // namespace

void GetRecentTextForms(const CReg& reg, CStringArray& names)
{
    // Emptied before the settings are looked for, so the caller never keeps names from an earlier
    // call.
    names.RemoveAll();
    CRegDocSettings* pSettings = SettingsOf(reg);
    if (!pSettings)
        return;
    const CRecentlyUsedItems& recent = pSettings->GetMRUTextFormPrint(reg.GetRegNo());
    // Names no longer among the user's forms are left out of the result, but stay in the stored
    // list. The order of that list is kept.
    for (int i = 0; i < recent.GetCount(); ++i)
        if (IsUserTextForm(reg, recent.GetAt(i)))
            names.Add(recent.GetAt(i));
}

void AddToRecentTextForms(const CReg& reg, const CString& name)
{
    CRegDocSettings* pSettings = SettingsOf(reg);
    // A name that is not a user form is not recorded, which matches the filter used when the list
    // is read.
    if (pSettings && IsUserTextForm(reg, name))
        pSettings->GetMRUTextFormPrint(reg.GetRegNo()).Add(name);
}

// ---- Print settings -------------------------------------------------------------------------------

void CTextFormPrintSettings::LoadFromString(const CString& text)
{
    *this = CTextFormPrintSettings();
    CStringArray items;
    int pageNumbers = 0, dateTime = 0;
    // Everything is checked and both flags are read into locals before a member is set, so a bad
    // string leaves all the defaults and never a mixture.
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != kVersion ||
        !StrToBool3(items[2], pageNumbers) || !StrToBool3(items[3], dateTime))
        return;
    m_strPrinter = items[1];
    // Any value other than zero reads as on.
    m_bPageNumbers = pageNumbers != 0;
    m_bDateTime = dateTime != 0;
}

CString CTextFormPrintSettings::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    items.Add(m_strPrinter);
    items.Add(Bool3ToStr(m_bPageNumbers ? 1 : 0));
    items.Add(Bool3ToStr(m_bDateTime ? 1 : 0));
    return PackStringArray(items);
}

void CTextFormPrintSettings::LoadForReg(const CReg& reg)
{
    const CRegDocSettings* pSettings = SettingsOf(reg);
    // Without settings an empty text is loaded, which leaves the defaults and clears whatever the
    // object held before.
    LoadFromString(pSettings ? pSettings->GetTextFormPrintData(reg.GetRegNo()) : CString());
}

void CTextFormPrintSettings::SaveForReg(const CReg& reg) const
{
    // Without settings nothing is saved, and the caller is not told.
    if (CRegDocSettings* pSettings = SettingsOf(reg))
        pSettings->SetTextFormPrintData(reg.GetRegNo(), SaveToString());
}
