/*
 * Puts two record lists in place of placeholder controls in a dialog template and copies the
 * entries picked there into m_data when the dialog saves. OnInitDialog builds the lists from
 * m_data, EnableControls follows the dialog's find and replacement choices, DoDataExchange reads
 * the selections back and OnDestroy takes the lists down. InstallRefFieldReplaceEditor must run
 * before the dialog can create this editor through the registered maker.
 */
#include "registers/window/RefReplaceEditor.h"

#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/window/RegIndexListWnd.h"

CRefFieldReplaceDataEditor::CRefFieldReplaceDataEditor(void* pHost, BOOL bMayBeNotSet)
    : CFieldReplaceDataEditorOf<CRefFieldReplaceData>(pHost, bMayBeNotSet)
{}

// Defined here because the header only forward-declares CRegIndexListWnd, and deleting through the
// unique_ptr members needs the complete type.
CRefFieldReplaceDataEditor::~CRefFieldReplaceDataEditor() = default;

CReg* CRefFieldReplaceDataEditor::TargetReg() const
{
    return GetRefFieldHost().GetTargetReg(GetReg(), m_data.GetField());
}

// The template's placeholder keeps its place and tab order; the list takes its id.
void CRefFieldReplaceDataEditor::MakeList(CWnd* pDlg, UINT nID, std::unique_ptr<CRegIndexListWnd>& list, int nEntry)
{
    CWnd* pHolder = pDlg->GetDlgItem(int(nID));
    if (!pHolder)
        return;
    CRect rect;
    pHolder->GetWindowRect(&rect);
    pDlg->ScreenToClient(&rect);
    pHolder->ShowWindow(SW_HIDE);
    // The placeholder gives up its id before the list is created with it. Otherwise two siblings
    // would share nID, and lookups such as PrepareCtrl in DoDataExchange could reach the hidden
    // one.
    pHolder->SetDlgCtrlID(0);
    list = std::make_unique<CRegIndexListWnd>();
    list->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(CS_DBLCLKS), "",
                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rect, pDlg, nID);
    list->SetWindowPos(pHolder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CReg* pTarget = TargetReg();
    CRegIndex* pIndex = pTarget ? pTarget->FindIndex("d-uniq") : nullptr;
    if (pIndex) {
        list->SetIndex(pIndex, nEntry, nullptr);
        list->LayoutRows();
    }
}

BOOL CRefFieldReplaceDataEditor::OnInitDialog(CWnd* pDlg)
{
    MakeList(pDlg, IDC_REF_REPLACE_FIND_LIST, m_findList, m_data.m_nFindEntry);
    MakeList(pDlg, IDC_REF_REPLACE_REPLACEMENT_LIST, m_replacementList, m_data.m_nReplacementEntry);
    const CReg* pTarget = TargetReg();
    const CEntConfig* pConfig = pTarget ? pTarget->GetConfig() : nullptr;
    const CString name = pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString("record");
    // The text of each control is itself a format string that receives the record name.
    for (UINT nID : {IDC_FIELD_FIND_ANY, IDC_FIELD_REPLACE_VALUE, IDC_FIELD_REPLACE_NOTHING}) {
        CString format, text;
        pDlg->GetDlgItemText(int(nID), format);
        text.Format(format.GetString(), name.GetString());
        pDlg->SetDlgItemText(int(nID), text);
    }
    return TRUE;
}

void CRefFieldReplaceDataEditor::EnableControls(CWnd*, BOOL bFind, BOOL bReplacement)
{
    if (m_findList && m_findList->GetSafeHwnd())
        m_findList->EnableWindow(bFind);
    if (m_replacementList && m_replacementList->GetSafeHwnd())
        m_replacementList->EnableWindow(bReplacement);
}

void CRefFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement)
{
    // Nothing to load here: MakeList has already passed the entries of m_data to the lists.
    if (!pDX->m_bSaveAndValidate)
        return;
    const auto take = [&](const std::unique_ptr<CRegIndexListWnd>& list, UINT nID, BOOL bNeeded, int& nEntry) {
        nEntry = list ? list->GetSelectedEnt() : ENTRY_NONE;
        // Fail throws, so a missing find record ends the exchange before the replacement list is
        // read. An unneeded list may stay without a selection and then stores ENTRY_NONE.
        if (bNeeded && nEntry == ENTRY_NONE) {
            pDX->PrepareCtrl(int(nID));
            WarningMsg(nullptr, 0, "You need to select a record here.");
            pDX->Fail();
        }
    };
    take(m_findList, IDC_REF_REPLACE_FIND_LIST, bFind, m_data.m_nFindEntry);
    take(m_replacementList, IDC_REF_REPLACE_REPLACEMENT_LIST, bReplacement, m_data.m_nReplacementEntry);
}

void CRefFieldReplaceDataEditor::OnDestroy(CWnd*)
{
    // Each window is destroyed while its C++ object still exists to handle the last messages; only
    // then is the object freed.
    for (auto* pList : {&m_findList, &m_replacementList}) {
        if (*pList && (*pList)->GetSafeHwnd())
            (*pList)->DestroyWindow();
        pList->reset();
    }
}

UINT CRefFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_REF_REPLACE;
}

void InstallRefFieldReplaceEditor()
{
    SetRefReplaceEditorMaker([](const CRefFieldReplaceData& data, void* pHost, BOOL bMayBeNotSet) {
        auto* pEditor = new CRefFieldReplaceDataEditor(pHost, bMayBeNotSet);
        // The data goes in before the editor is returned, so OnInitDialog finds the entries to
        // select.
        pEditor->SetData(data);
        return static_cast<CFieldReplaceDataEditor*>(pEditor);
    });
}
