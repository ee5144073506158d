/*
 * Stores HTML forms as packed text, looks them up by name and turns one into the lines of a
 * finished page for a record. CHtmlForm carries the HTML and its packed shape, while
 * CHtmlFormMapMgr sets the wording and object class of the form and template lists.
 * InstallHtmlForms has to run before the factory can make such managers. For output,
 * MakeWarnedHtmlFormLines runs the whole path: it expands the text, adds a warning if damaged
 * records were read, and splits the result into lines.
 */
#include "forms/HtmlForm.h"

#include "foundation/BracketExpr.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"
#include "foundation/TextLines.h"

#include "database/EntConfig.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "typeset/Typesetter.h"

namespace {
// Written at the head of the whole form and of its data part, and compared exactly on loading.
// With another value here, texts already stored would no longer load.
constexpr const char* kVersion = "a";
}  // namespace

// ---- CHtmlForm -----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CHtmlForm, CForm)

BOOL CHtmlForm::IsEqual(const CCloneableObject& other) const
{
    // An object of another class gives a null pointer here and so counts as unequal.
    const auto* pOther = dynamic_cast<const CHtmlForm*>(&other);
    return pOther && m_nId == pOther->m_nId && m_strHtml == pOther->m_strHtml;
}

void CHtmlForm::Reset()
{
    CForm::Reset();
    m_strHtml.Empty();
}

CString CHtmlForm::SaveDataPart()
{
    CStringArray items;
    items.Add(kVersion);
    return PackStringArray(items);
}

BOOL CHtmlForm::LoadDataPart(const CString& text)
{
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == kVersion;
}

CString CHtmlForm::SaveToString() const
{
    // LoadFromString reads these four items by position, so their order and number must change in
    // both places together.
    CStringArray items;
    items.Add(kVersion);
    items.Add(SaveOwnPart());
    items.Add(SaveDataPart());
    items.Add(m_strHtml);
    return PackStringArray(items);
}

BOOL CHtmlForm::LoadFromString(const CString& text)
{
    // Clears first, so after a failed load m_strHtml is empty and not the text of the previous
    // form.
    Reset();
    CStringArray items;
    // The size is tested before any item is indexed; text that unpacks to three or five items is
    // refused.
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != kVersion)
        return FALSE;
    if (!LoadOwnPart(items[1]) || !LoadDataPart(items[2]))
        return FALSE;
    m_strHtml = items[3];
    return TRUE;
}

// ---- CHtmlFormMapMgr -----------------------------------------------------------------------------

CHtmlFormMapMgr::CHtmlFormMapMgr(BOOL bHoldsForms, CReg* pReg) : CFormMapMgr(FORMTYPE_HTML, bHoldsForms, pReg)
{
    m_strKindName = bHoldsForms ? "Form" : "Template";
    m_strPluralName = bHoldsForms ? "Forms" : "Templates";
    m_strNote = GetDescription(bHoldsForms);
    // The name prompts speak of templates in both lists.
    CConfigObjectKindCallbacks<CHtmlForm, &CHtmlFormMapMgr::GetTemplateKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CHtmlForm);
    m_listOptions.strButtonNoun = bHoldsForms ? "Form" : "Template";
    m_listOptions.strCaptionFormat = ExpandTerms(bHoldsForms ? "~Organise~ %s" : "HTML Form %s");
}

const CString& CHtmlFormMapMgr::GetTemplateKindName()
{
    // Static because a reference is returned, which must stay valid after the call.
    static const CString name = "Template";
    return name;
}

CString CHtmlFormMapMgr::GetDescription(BOOL bHoldsForms)
{
    return bHoldsForms ? CString("An HTML form is a screen layout which generates HTML text, suitable for publishing "
                                 "on the world wide web.\r\n\r\nYou use an HTML form to produce a pedigree that is to "
                                 "be included on a web page.")
                       : CString("An HTML form template is a standard 'pattern' or style from which HTML forms may "
                                 "be created.");
}

void InstallHtmlForms()
{
    // The function ignores its first argument and passes no register, so the manager starts with a
    // null pReg. The new object is handed to the caller.
    CFormMapMgr::Factory(FORMTYPE_HTML) = [](int, BOOL bHoldsForms) -> CFormMapMgr* {
        return new CHtmlFormMapMgr(bHoldsForms);
    };
}

// ---- Looking forms up ----------------------------------------------------------------------------

BOOL LookUpHtmlFormDefinition(const CReg& reg, const CString& name, BOOL bUserForms, CString& definition)
{
    // On every FALSE return, definition keeps what the caller had in it.
    if (name.IsEmpty())
        return FALSE;
    const CConfigObjectMapMgr* pMgr =
        bUserForms ? reg.GetUserFormMapMgr(FORMTYPE_HTML) : reg.GetSampleFormMapMgr(FORMTYPE_HTML);
    CString text;
    // A name found with an empty text is not an answer yet; it goes on to the built-in forms
    // below.
    if (pMgr && pMgr->m_definitions.Lookup(name, text) && !text.IsEmpty()) {
        definition = text;
        return TRUE;
    }
    // A built-in form is stored without its text: the record kind supplies it.
    text = bUserForms ? CFormMapMgr::GetRegBuiltInDefinition(const_cast<CReg&>(reg), FORMTYPE_HTML, name)
                      : reg.GetSampleFormItemText(FORMTYPE_HTML, name);
    if (text.IsEmpty())
        return FALSE;
    definition = text;
    return TRUE;
}

CString GetSampleHtmlFormText(const CReg& reg, const CString& name)
{
    return reg.GetSampleFormItemText(FORMTYPE_HTML, name);
}

// ---- Expanding -----------------------------------------------------------------------------------

CString ExpandHtmlFormText(const CReg& reg, int nEntry, const CString& html)
{
    // Fields go first so that bracket expressions can work on the record's values, which are
    // already escaped by then. Typesetter codes go last, so those brought in by values or
    // expressions are removed too.
    const CString tokens = reg.ExpandFieldTokens(nEntry, html, nullptr, nullptr, FIELDTOKENS_ESCAPE_HTML);
    return CTypesetter::StripCodes(ExpandBracketExpressions(tokens));
}

void MakeHtmlFormLines(const CString& expanded, CStringArray& lines)
{
    SplitAndWrapLines(lines, expanded, kHtmlFormLineLength);
}

void MakeWarnedHtmlFormLines(const CReg& reg, int nEntry, const CString& html, CStringArray& lines)
{
    CUnreliableEnts read;
    CString page;
    {
        // The watch covers the expansion alone and ends with this block, before its findings in
        // read are used.
        CUnreliableReadWatch watch(reg.GetDoc(), read);
        page = ExpandHtmlFormText(reg, nEntry, html);
    }
    if (!read.IsEmpty()) {
        // Escaped before the tags are added, or the tags themselves would show as text.
        CString warning = EscapeHtmlValue(read.GetIncludedWarning());
        // Both kinds of line end are first made one, so each gives a single break: "a\r\nb"
        // becomes "a\nb", then "a<br>\r\nb".
        warning.Replace("\r\n", "\n");
        warning.Replace("\n", "<br>\r\n");
        warning = "<p><strong>" + warning + "</strong></p>\r\n";
        // At the top of the body, after its opening tag; a page without one begins with it.
        CString lower = page;
        // Only the search uses the lower-case copy; its positions hold for page as well. In "<BODY
        // class=x>Hi" the tag starts at 0 and closes at 13, so the warning goes in at 14.
        lower.MakeLower();
        int at = lower.Find("<body");
        at = at < 0 ? -1 : lower.Find('>', at);
        if (at < 0)
            page.Insert(0, warning);
        else
            page.Insert(at + 1, "\r\n" + warning);
    }
    // Split only now, so the warning is wrapped like the rest of the page.
    MakeHtmlFormLines(page, lines);
}
