// Map: the form window's steps (the form, its lines, its style), the view's commands and their
// table, the view (context menu, preview, save), the installation.
#include "forms/window/HtmlFormView.h"

#include "platform/base/Folders.h"
#include "platform/window/Menu.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/HtmlFormDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"
#include "foundation/TextLines.h"
#include "foundation/UserFeedback.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/CmdTable.h"

#include "forms/window/HtmlFormTemplateDlgs.h"
#include "typeset/TextStyle.h"

// ==== CHtmlFormWnd =============================================================================

IMPLEMENT_DYNAMIC(CHtmlFormWnd, CLineFormWnd)

namespace {
// The text style of the page, and what stands in when the database has none of that name.
constexpr const char* kHtmlFormStyleName = "HTML Form";
constexpr const char* kHtmlFormFallbackStyle = "Courier New,10,FixedWidth";
}  // namespace

CHtmlFormWnd::CHtmlFormWnd(BOOL bUserForms) : CLineFormWnd(bUserForms, WM_HTMLFORM_MOUSE)
{
    // OnDraw in the base window then passes a single space for an empty line instead of an empty
    // string. The spacing is the same either way, because Layout measures an empty line as a
    // space.
    m_bDrawBlankAsSpace = TRUE;
}

BOOL CHtmlFormWnd::LookUpDefinition(const CString& name, CString& definition) const
{
    return LookUpHtmlFormDefinition(*m_pReg, name, m_bUserForms, definition);
}

BOOL CHtmlFormWnd::MakeLines(const CString& definition)
{
    // Returning FALSE here makes the base's Layout give up. It has already emptied the lines, so a
    // definition that does not parse leaves an empty pane, not the previous record's text.
    if (!m_form.LoadFromString(definition))
        return FALSE;
    CWaitCursorScope wait;
    // Layout measures m_lines as soon as this returns, so the whole expansion has to be in place
    // here.
    MakeWarnedHtmlFormLines(*m_pReg, m_nEntry, m_form.m_strHtml, m_lines);
    return TRUE;
}

void CHtmlFormWnd::GetPageStyle(CTextStyle& style) const
{
    // Layout has checked m_pReg before it asks for the style. The fallback is parsed from its own
    // text, so it does not depend on the database's style map.
    if (!CTextStyle::FromStringOrName(GetTextStyleMap(m_pReg->GetDoc()), kHtmlFormStyleName, style))
        style.LoadFromString(kHtmlFormFallbackStyle);
}

// ==== Commands ===================================================================================

namespace {

class CHtmlFormViewPreviewCmd : public CLineFormViewCmd<CHtmlFormView> {
public:
    using CLineFormViewCmd::CLineFormViewCmd;
    void Execute() override { m_pOwner->Preview(); }
};

const SCmdRow<CHtmlFormView> kHtmlFormMenu[] = {
    {ID_HTML_FORM_PREVIEW, &Make<CHtmlFormViewPreviewCmd>},
};
const CCmdTable<CHtmlFormView> kHtmlFormTables[] = {kHtmlFormMenu};

}  // namespace

// ==== CHtmlFormView ==============================================================================

IMPLEMENT_DYNCREATE(CHtmlFormView, CLineFormView)

CHtmlFormView::CHtmlFormView()
    : CLineFormView("HTML", "htmlform", IDC_HTML_FORM_WINDOW, CHtmlFormWnd::WM_HTMLFORM_MOUSE), m_wnd(TRUE)
{}

BOOL CHtmlFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // This table holds just the preview. Copy and save are matched by the base's table in the call
    // below, and the context menu sends its choice through this same route.
    if (RouteCmdTables(CCmdTables<CHtmlFormView>(kHtmlFormTables), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CLineFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CHtmlFormView::AppendFormEntries(CMenu& menu)
{
    // The base appends the record's entries after these and then shows the menu. The first two
    // commands are carried out by its table, the third by this view's.
    menu.AppendMenu(MF_STRING, ID_TEXT_FORM_COPY, "&Copy To Clipboard");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save Form As...");
    menu.AppendMenu(MF_STRING, ID_HTML_FORM_PREVIEW, "&HTML Preview...");
}

CString CHtmlFormView::GetPreviewPath()
{
    return AppendPath(GetDataFolder(), kPreviewFileName);
}

void CHtmlFormView::Preview()
{
    // A failed or pending layout has no lines to write, so an earlier preview file stays as it is.
    if (!m_wnd.IsLaidOut())
        return;
    const CString path = GetPreviewPath();
    // A preview whose file was not written opens nothing; the message named the file.
    if (WriteLinesToFile(m_wnd.GetLines(), path, FILEKIND_HTML))
        ShellOpen(path);
}

void CHtmlFormView::SaveAs()
{
    // With both kinds equal, SaveLinesAs leaves the dialog's filter alone, and a path whose
    // extension is not recognised is written as HTML.
    SaveLinesAs(kSaveAsPathSetting, FILEKIND_HTML, FILEKIND_HTML);
}

// ==== Installation ===============================================================================

void InstallHtmlFormWindows()
{
    InstallHtmlForms();
    InstallHtmlFormTemplateWizards();
    CUserFormServices& services = CUserFormsDlg::Services();
    // The hook found here has to be taken before it is replaced. The new one answers for HTML
    // forms and hands other kinds to the captured hook, so several form kinds can install
    // themselves one after another. With no earlier hook, another kind gives nullptr.
    auto before = services.formViewClass;
    services.formViewClass = [before](int nKind) -> CRuntimeClass* {
        if (nKind == FORMTYPE_HTML)
            return RUNTIME_CLASS(CHtmlFormView);
        return before ? before(nKind) : nullptr;
    };
}
