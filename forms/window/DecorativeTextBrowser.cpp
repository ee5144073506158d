/*
 * Lets the user pick one picture from a catalogue grouped by wording. The combo box chooses the
 * group, ShowGroup fills the thumbnails from it, and the saving exchange turns the selected
 * thumbnail into a full path. m_nGroup is the group on show, negative when there is none, and must
 * change together with the thumbnails, because the path is built from both. The selection of a
 * group that is left is kept in the catalogue, which is held by reference and must outlive the
 * dialog.
 */
#include "forms/window/DecorativeTextBrowser.h"

#include "platform/window/Controls.h"
#include "platform/window/Frame.h"

#include "resources/forms/ids/LogoPictureDialogs.h"

#include "foundation/StringUtil.h"

#include "forms/DecorativeText.h"

BEGIN_MESSAGE_MAP(CCalligraphicTextBrowserDlg, CMyDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr char PLACEMENT_SECTION[] = "Preferences";
}  // namespace

// A null placement name becomes an empty one, which turns off both restoring and saving the
// window's placement.
CCalligraphicTextBrowserDlg::CCalligraphicTextBrowserDlg(UINT nIDTemplate, LPCTSTR placementName,
                                                         CDecorativeTextCatalogue& catalogue, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_catalogue(catalogue), m_strPlacementName(placementName ? placementName : "")
{}

BOOL CCalligraphicTextBrowserDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    auto* pWording = static_cast<CComboBox*>(GetDlgItem(IDC_CALLIGRAPHIC_WORDING));
    for (int g = 0; g < m_catalogue.GetGroupCount(); ++g) {
        const int item = pWording->AddString(m_catalogue.GetGroup(g).m_strDisplayName);
        // The item carries its group index, which OnWordingChange reads back in place of the
        // item's position.
        pWording->SetItemData(item, DWORD_PTR(g));
    }

    // The frame control marks where the thumbnails go. Its rectangle comes in screen coordinates
    // and is converted, since a child window is placed in its parent's client coordinates.
    CWnd* pFrame = GetDlgItem(IDC_CALLIGRAPHIC_FRAME);
    CRect frame;
    pFrame->GetWindowRect(&frame);
    ScreenToClient(&frame);
    pFrame->ShowWindow(SW_HIDE);
    m_thumbnails.Create(frame, this, IDC_CALLIGRAPHIC_THUMBNAILS);
    // Keep the tab order: the thumbnails come where the frame stood.
    m_thumbnails.SetWindowPos(pFrame, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The wording of the path given, else the first; a picture of it is selected again.
    CString fileName;
    m_nGroup = m_catalogue.FindGroupOfPath(m_strChosenPath, &fileName);
    if (m_nGroup >= 0) {
        const CStringArray& names = m_catalogue.GetGroup(m_nGroup).m_fileNames;
        // Letter case is ignored and the catalogue's own spelling is stored: a path ending in
        // ROSE.BMP selects a listed rose.bmp. When no name matches, the group's earlier selection
        // stays.
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(fileName) == 0) {
                m_catalogue.SetLastSelected(m_nGroup, names[i]);
                break;
            }
    } else if (m_catalogue.GetGroupCount() > 0) {
        m_nGroup = 0;
    }
    pWording->SetCurSel(m_nGroup);
    ShowGroup();

    using R = CResizableControlsMixin;
    // The controls are registered while the dialog has its initial size, before the restored
    // placement can resize it.
    AddControl(IDC_CALLIGRAPHIC_WORDING, R::RC_RIGHT_MOVE);
    AddControl(IDC_CALLIGRAPHIC_THUMBNAILS, R::RC_RIGHT_MOVE | R::RC_BOTTOM_MOVE);
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), UINT(IDHELP)})
        AddControl(id, R::RC_MOVE_WITH_CORNER);
    if (!m_strPlacementName.IsEmpty())
        AfxRestoreWindowPlacement(this, PLACEMENT_SECTION, m_strPlacementName);

    m_thumbnails.SetFocus();
    return FALSE;  // the focus is set
}

void CCalligraphicTextBrowserDlg::ShowGroup()
{
    // With no groups m_nGroup is negative, and the thumbnails are given an empty list.
    if (m_nGroup < 0 || m_nGroup >= m_catalogue.GetGroupCount()) {
        m_thumbnails.SetContent("", CStringArray(), "", 0, 1.0);
        return;
    }
    const CDecorativeTextGroup& g = m_catalogue.GetGroup(m_nGroup);
    m_thumbnails.SetContent(m_catalogue.GetGroupFolder(m_nGroup), g.m_fileNames, g.m_strLastSelected, g.m_nColumns,
                            g.m_aspect);
}

void CCalligraphicTextBrowserDlg::OnWordingChange()
{
    auto* pWording = static_cast<CComboBox*>(GetDlgItem(IDC_CALLIGRAPHIC_WORDING));
    const int sel = pWording->GetCurSel();
    const int group = sel < 0 ? -1 : int(pWording->GetItemData(sel));
    if (group == m_nGroup)
        return;
    // The selection must be saved under the old group before m_nGroup changes and ShowGroup
    // replaces the thumbnails.
    m_catalogue.SetLastSelected(m_nGroup, m_thumbnails.GetSelectedName());
    m_nGroup = group;
    ShowGroup();
}

void CCalligraphicTextBrowserDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Loading needs nothing here, since OnInitDialog sets up the combo box and thumbnails itself.
    if (!pDX->m_bSaveAndValidate)
        return;
    const CString selected = m_thumbnails.GetSelectedName();
    if (selected.IsEmpty() || m_nGroup < 0)
        m_strChosenPath.Empty();
    else
        m_strChosenPath = AppendPath(m_catalogue.GetGroupFolder(m_nGroup), selected);
}

BOOL CCalligraphicTextBrowserDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CALLIGRAPHIC_WORDING && HIWORD(wParam) == CBN_SELCHANGE) {
        OnWordingChange();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CCalligraphicTextBrowserDlg::OnDestroy()
{
    // The placement is read from the window, so it is saved before the base class handles the
    // destruction.
    if (!m_strPlacementName.IsEmpty())
        AfxSaveWindowPlacement(this, PLACEMENT_SECTION, m_strPlacementName);
    CMyDialog::OnDestroy();
}
