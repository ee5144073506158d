/*
 * Asks the user questions in modal dialogs and hands the answers back as plain ints. The three
 * radio questions go through one helper that sets the message and the preselected answer, runs the
 * dialog and reads the selection back. The item choice runs a multiple-selection list whose extra
 * Cancel All button ends the dialog with its own command id, so the caller can tell it from a
 * plain Cancel.
 */
#include "breeding/document/window/PvDocDialogs.h"

#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/Terms.h"

#include "ui/questions/RadioQuestionDlg.h"

#include "breeding/document/PvDocHost.h"

namespace {
// The chosen answer of a radio question, -1 when it was not confirmed.
int AskRadioQuestion(UINT nTemplate, const CString& message, int nDefault)
{
    CRadioQuestionDlg dlg(nTemplate, AfxGetMainWnd());
    dlg.m_strMessage = message;
    dlg.m_nSelection = nDefault;
    return dlg.DoModal() == IDOK ? dlg.m_nSelection : -1;
}
}  // namespace

int AskNewDatabaseStartDlg()
{
    const int choice = AskRadioQuestion(IDD_NEW_DATABASE, "How would you like to start?", CPvDocHost::startEmpty);
    return choice < 0 ? int(CPvDocHost::startEmpty) : choice;
}

int AskImportRecordTypesDlg()
{
    return AskRadioQuestion(IDD_RECORD_TYPES_TO_IMPORT,
                            ExpandTerms("Do you need to import contact records in addition to, and separately from, "
                                        "the ~animal~ records?"),
                            0);
}

int AskConfigImportModeDlg(const CString& question)
{
    return AskRadioQuestion(IDD_IMPORT_CONFIGURATION_DATA, question, 0);
}

int ChooseConfigItemsDlg(const CStringArray& names, CStringArray& chosen)
{
    CSelectImportConfigItemsDlg dlg(AfxGetMainWnd());
    dlg.m_strings.Copy(names);
    // Emptied before the dialog runs, so that either way of cancelling leaves no items from an
    // earlier call in it.
    chosen.RemoveAll();
    const INT_PTR result = dlg.DoModal();
    if (result == IDC_SELECT_IMPORT_CANCEL_ALL)
        return CPvDocHost::itemsCancelAll;
    if (result != IDOK)
        return CPvDocHost::itemsCancel;
    chosen.Copy(dlg.m_selectedStrings);
    return CPvDocHost::itemsOk;
}

IMPLEMENT_DYNAMIC(CSelectImportConfigItemsDlg, CMultiSelStringDlg)

BEGIN_MESSAGE_MAP(CSelectImportConfigItemsDlg, CMultiSelStringDlg)
    ON_COMMAND(IDC_SELECT_IMPORT_CANCEL_ALL, &CSelectImportConfigItemsDlg::OnCancelAll)
END_MESSAGE_MAP()

CSelectImportConfigItemsDlg::CSelectImportConfigItemsDlg(CWnd* pParent)
    : CMultiSelStringDlg(IDD_SELECT_IMPORT_CONFIGURATION, pParent)
{
    m_strPrompt = "Please select the configuration item(s) you wish to import:";
}

void CSelectImportConfigItemsDlg::OnCancelAll()
{
    // The button's id becomes DoModal's result, which ChooseConfigItemsDlg compares before it
    // tests for IDOK.
    EndDialog(IDC_SELECT_IMPORT_CANCEL_ALL);
}
