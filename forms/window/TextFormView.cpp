// Map: the form window's steps (the form, its lines, its style), the view's commands and their
// table, the view (context menu, printing, saving), the installation.
#include "forms/window/TextFormView.h"

#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/CmdTable.h"

#include "forms/window/TextFormDlgs.h"
#include "forms/window/TextFormPrintDlg.h"
#include "forms/window/TextPrintRunner.h"
#include "typeset/TextStyle.h"

// ==== CTextFormWnd =============================================================================

IMPLEMENT_DYNAMIC(CTextFormWnd, CLineFormWnd)

namespace {
// Where the path last used by Save Form As is kept among the register's values.
constexpr int kSaveAsPathSetting = 1;
}  // namespace

BOOL CTextFormWnd::LookUpDefinition(const CString& name, CString& definition) const
{
    return LookUpTextFormDefinition(*m_pReg, name, m_bUserForms, definition);
}

// Reads the definition into m_form first, since the title, text and line length are all taken from
// there. If it does not read, m_strTitle and m_lines keep their former contents.
BOOL CTextFormWnd::MakeLines(const CString& definition)
{
    if (!m_form.LoadFromString(definition))
        return FALSE;
    m_strTitle = ExpandTextFormTemplate(*m_pReg, m_nEntry, m_form.m_data.m_strTitle);
    MakeWarnedTextFormLines(*m_pReg, m_nEntry, m_form.m_strText, m_form.m_data.m_nMaxLineLength, m_lines);
    return TRUE;
}

void CTextFormWnd::GetPageStyle(CTextStyle& style) const
{
    // The same style lookup is the starting point for the reduced font of stock forms in print.
    GetTextFormStyle(m_pReg->GetDoc(), style);
}

// ==== Commands ===================================================================================

namespace {

class CTextFormViewPrintCmd : public CLineFormViewCmd<CTextFormView> {
public:
    using CLineFormViewCmd::CLineFormViewCmd;
    void Execute() override { m_pOwner->Print(); }
};

class CTextFormViewPrintDropDownCmd : public CLineFormViewCmd<CTextFormView> {
public:
    using CLineFormViewCmd::CLineFormViewCmd;
    void Execute() override { m_pOwner->PrintWithRecentForm(); }
};

// Each row ties a command ID to the function that makes its command object. A new command of this
// view needs a class above and a row here; an ID without a row goes on to CLineFormView.
const SCmdRow<CTextFormView> kTextFormMenu[] = {
    {ID_FORM_PRINT, &Make<CTextFormViewPrintCmd>},
    {ID_FORM_PRINT_DROPDOWN, &Make<CTextFormViewPrintDropDownCmd>},
};
const CCmdTable<CTextFormView> kTextFormTables[] = {kTextFormMenu};

}  // namespace

// ==== CTextFormView ==============================================================================

IMPLEMENT_DYNCREATE(CTextFormView, CLineFormView)

CTextFormView::CTextFormView()
    : CLineFormView("Text", "textform", IDC_TEXT_FORM_WINDOW, CTextFormWnd::WM_TEXTFORM_MOUSE), m_wnd(TRUE)
{}

BOOL CTextFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // This view's own table is asked first, so a row in it takes precedence over the base class's
    // handling of the same ID.
    if (RouteCmdTables(CCmdTables<CTextFormView>(kTextFormTables), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CLineFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTextFormView::AppendFormEntries(CMenu& menu)
{
    menu.AppendMenu(MF_STRING, ID_FORM_PRINT, "Print...");
    // This entry and those below it have no row in kTextFormMenu, so OnCmdMsg passes their
    // commands to the base class.
    menu.AppendMenu(MF_STRING, ID_TEXT_FORM_COPY, "Copy To Clipboard");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "Save Form As...");
    menu.AppendMenu(MF_SEPARATOR);
    // Form Properties belongs to the form pane.
    menu.AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form Properties...");
}

// Prefers the index that the document's settings name for this register, then the register's first
// index. The result is null without a register or when it has no index; the print dialog then
// takes its records from the register itself.
CRegIndex* CTextFormView::GetRecordIndex() const
{
    if (!m_pReg)
        return nullptr;
    const CRegDocSettings* pSettings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    CRegIndex* pIndex = pSettings ? m_pReg->FindIndex(pSettings->GetIndexName(m_pReg->GetRegNo())) : nullptr;
    return pIndex ? pIndex : (m_pReg->GetIndexCount() > 0 ? m_pReg->GetIndex(0) : nullptr);
}

// The message needs exactly one %s, which receives the form's name. A missing register is reported
// in the same way as an unknown name, so after TRUE m_pReg is known to be set.
BOOL CTextFormView::LookUpForm(const CString& name, LPCTSTR pszMessage, CString& definition) const
{
    if (m_pReg && LookUpTextFormDefinition(*m_pReg, name, TRUE, definition))
        return TRUE;
    WarningMsg(nullptr, 0, pszMessage, name);
    return FALSE;
}

void CTextFormView::Print()
{
    const CString name = GetDisplayedFormName();
    // The definition is looked up afresh by name and not taken from the window, so the form prints
    // as it is now stored.
    CString definition;
    if (!LookUpForm(name, "Invalid text form name '%s'", definition))
        return;
    // As the document forms' print does: the displayed record first, the others a choice away.
    CTextFormPrintDlg dlg(AfxGetMainWnd() ? AfxGetMainWnd() : this, m_pReg, GetRecordIndex(), m_nEntry,
                          CMultipleEntryScope::scopeSelected, name, definition);
    dlg.DoModal();
}

// Prints the displayed record without showing the dialog. As neither OnInitDialog nor OnOK runs,
// their steps are taken here in the same order: read the form, set up the printer, print, note the
// form as recent. The printer and the options are those the constructor loaded for the register,
// and they are not saved back.
BOOL CTextFormView::PrintNow(const CString& name)
{
    CString definition;
    if (!LookUpForm(name, "Invalid form name '%s'", definition))
        return FALSE;
    CTextFormPrintDlg dlg(AfxGetMainWnd() ? AfxGetMainWnd() : this, m_pReg, nullptr, m_nEntry,
                          CMultipleEntryScope::scopeSelected, name, definition);
    // Must come first, because PrintForms takes the title from m_form and does not check that the
    // form was read.
    if (!dlg.CheckFormData()) {
        WarningMsg(nullptr, 0, "Invalid form data for '%s'", name);
        return FALSE;
    }
    // The printer must be ready before PrintForms is tried. If either step fails, the recent forms
    // stay as they are.
    if (!dlg.SetUpPrinter() || !dlg.PrintForms())
        return FALSE;
    dlg.AddToRecentForms();
    return TRUE;
}

void CTextFormView::PrintWithRecentForm()
{
    CStringArray names;
    if (m_pReg)
        GetRecentTextForms(*m_pReg, names);
    // With no recent forms there is nothing to choose from, so the full dialog opens instead.
    if (names.GetSize() == 0) {
        Print();
        return;
    }
    const CString chosen = ChooseRecentForm(names);
    // An empty name means that nothing was chosen, and nothing is printed.
    if (!chosen.IsEmpty())
        PrintNow(chosen);
}

void CTextFormView::SaveAs()
{
    // A file kind stored with the form is used only if it is above zero. With 0 or a negative
    // value, FILEKIND_TEXT takes its place.
    const int stored = m_wnd.GetForm().m_data.m_nFileKind;
    SaveLinesAs(kSaveAsPathSetting, stored > 0 ? stored : FILEKIND_TEXT, FILEKIND_TEXT);
}

// ==== Installation ===============================================================================

void InstallTextFormWindows()
{
    InstallTextForms();
    InstallTextFormDialogs();
    InstallTextPrintRunner();
    CUserFormServices& services = CUserFormsDlg::Services();
    // The function installed so far is copied into the new one, which passes on each kind other
    // than text. Replacing it without this link would lose the view classes that it supplies.
    auto before = services.formViewClass;
    services.formViewClass = [before](int nKind) -> CRuntimeClass* {
        if (nKind == FORMTYPE_TEXT)
            return RUNTIME_CLASS(CTextFormView);
        // With no earlier function, other kinds get null.
        return before ? before(nKind) : nullptr;
    };
}
