// The show records data entry tool's window (ShowWizardDlg.h) over showtool (ShowingTool.h).
#include "records/showing/window/ShowWizardDlg.h"

#include "resources/showing/ids/ShowingDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "ui/controls/ControlDDX.h"

#include "records/showing/ShowingTool.h"
#include "records/showing/window/ClassEntsDlg.h"
#include "records/showing/window/ClassInfoDlg.h"
#include "records/showing/window/ShowInfoDlg.h"

#include <memory>

namespace {
// Runs a show or class dialog as the tool does: under a display lock, in a change batch of the
// tool's own, so that contacts made or changed from the dialog's link groups are kept on OK and
// dropped again on Cancel. TRUE on OK.
template <class TDlg> BOOL RunInBatch(CReg& shows, TDlg& dlg)
{
    // The lock is declared before the batch and so is destroyed after it: the batch has ended by
    // the time the display lock goes.
    CRegDoc* pDoc = shows.GetDoc();
    std::unique_ptr<CRegDocUpdateLock> lock(pDoc ? new CRegDocUpdateLock(pDoc) : nullptr);
    CRegDocBatch batch(pDoc, changes_bulk);
    const BOOL bOk = dlg.DoModal() == IDOK;
    // The batch is over before the caller looks at the result. Whatever the caller then writes to
    // the show records is outside it, and a later No to a merge question does not take back
    // contacts made in the dialog.
    batch.End(bOk ? changes_commit : changes_rollback, changes_notrim, changes_tagmanual);
    return bOk;
}
}  // namespace

BEGIN_MESSAGE_MAP(CShowWizardDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_SHOWWIZ_SHOWS, &CShowWizardDlg::OnShowsSelChange)
    ON_LBN_SELCHANGE(IDC_SHOWWIZ_CLASSES, &CShowWizardDlg::UpdateButtons)
    // A double click opens what the user most likely wants of the line: a show's information,
    // a class's entries.
    ON_LBN_DBLCLK(IDC_SHOWWIZ_SHOWS, &CShowWizardDlg::OnShowInfo)
    ON_LBN_DBLCLK(IDC_SHOWWIZ_CLASSES, &CShowWizardDlg::OnClassEntries)
    ON_BN_CLICKED(IDC_SHOWWIZ_DELETE_SHOW, &CShowWizardDlg::OnDeleteShow)
    ON_BN_CLICKED(IDC_SHOWWIZ_DELETE_CLASS, &CShowWizardDlg::OnDeleteClass)
    ON_BN_CLICKED(IDC_SHOWWIZ_NEW_SHOW, &CShowWizardDlg::OnNewShow)
    ON_BN_CLICKED(IDC_SHOWWIZ_SHOW_INFO, &CShowWizardDlg::OnShowInfo)
    ON_BN_CLICKED(IDC_SHOWWIZ_NEW_CLASS, &CShowWizardDlg::OnNewClass)
    ON_BN_CLICKED(IDC_SHOWWIZ_CLASS_INFO, &CShowWizardDlg::OnClassInfo)
    ON_BN_CLICKED(IDC_SHOWWIZ_CLASS_ENTRIES, &CShowWizardDlg::OnClassEntries)
END_MESSAGE_MAP()

CShowWizardDlg::CShowWizardDlg(CWnd* pParent, CReg& shows, CReg* pContacts)
    : CMyDialog(IDD_SHOW_WIZARD, pParent), m_shows_reg(shows), m_pContacts(pContacts)
{}

void CShowWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_MyControlWithFont(pDX, IDC_SHOWWIZ_SHOWS, m_showList);
    DDX_MyControlWithFont(pDX, IDC_SHOWWIZ_CLASSES, m_classList);
}

// The shows are gathered first, then the base call attaches the list boxes through DoDataExchange,
// and only then can FillShows use them. m_nBusy stays above 0 meanwhile; the classes are filled
// once, at the end.
BOOL CShowWizardDlg::OnInitDialog()
{
    m_nBusy = 1;
    m_shows = showtool::GatherShows(m_shows_reg);
    CMyDialog::OnInitDialog();
    FillShows(m_shows.empty() ? -1 : 0);
    m_showList.SetFocus();
    m_nBusy = 0;
    RefreshClasses();
    return FALSE;  // the focus stays on the show list
}

// Gives an index that is valid in m_shows, or -1 for no window, no selection or a line beyond the
// vector. List lines and vector elements must therefore stay in the same order.
int CShowWizardDlg::SelectedShow() const
{
    const int n = m_showList.GetSafeHwnd() ? m_showList.GetCurSel() : -1;
    return n >= 0 && n < int(m_shows.size()) ? n : -1;
}

int CShowWizardDlg::SelectedClass() const
{
    const int n = m_classList.GetSafeHwnd() ? m_classList.GetCurSel() : -1;
    return n >= 0 && n < int(m_classes.size()) ? n : -1;
}

// Rebuilds the whole list from m_shows, so callers change the vector first and pass the index to
// select, or -1 for an empty list. It does not touch m_classes; callers follow it with
// RefreshClasses.
void CShowWizardDlg::FillShows(int nSelect)
{
    m_showList.ResetContent();
    for (const CShowInfo& show : m_shows)
        m_showList.AddString(show.GetListText());
    m_showList.AutoSetTabStops();
    m_showList.SetCurSel(nSelect);
    if (CWnd* pClasses = GetDlgItem(IDC_SHOWWIZ_CLASSES))
        pClasses->EnableWindow(!m_shows.empty());
}

// Ends in UpdateButtons because the class selection has just been replaced, so callers need not
// refresh the buttons themselves.
void CShowWizardDlg::FillClasses(int nSelect)
{
    m_classList.ResetContent();
    for (const CClassInfo& cls : m_classes)
        m_classList.AddString(cls.GetText());
    m_classList.AutoSetTabStops();
    m_classList.SetCurSel(nSelect);
    UpdateButtons();
}

// Reads the classes from the register again, so it must come after any change to the records.
// Without a chosen show the vector is emptied, which also turns off the class buttons.
void CShowWizardDlg::RefreshClasses()
{
    const int nShow = SelectedShow();
    m_classes = nShow >= 0 ? showtool::GatherClasses(m_shows_reg, m_shows[size_t(nShow)]) : std::vector<CClassInfo>();
    FillClasses(m_classes.empty() ? -1 : 0);
}

void CShowWizardDlg::UpdateButtons()
{
    const bool bShow = SelectedShow() >= 0;
    // A class counts only together with a show, so the class buttons go off whenever the show
    // buttons do.
    const bool bClass = bShow && SelectedClass() >= 0;
    const struct {
        int nID;
        bool bOn;
    } buttons[] = {
        {IDC_SHOWWIZ_SHOW_INFO, bShow},   {IDC_SHOWWIZ_DELETE_SHOW, bShow},   {IDC_SHOWWIZ_NEW_CLASS, bShow},
        {IDC_SHOWWIZ_CLASS_INFO, bClass}, {IDC_SHOWWIZ_DELETE_CLASS, bClass}, {IDC_SHOWWIZ_CLASS_ENTRIES, bClass},
    };
    for (const auto& b : buttons)
        if (CWnd* p = GetDlgItem(b.nID))
            p->EnableWindow(b.bOn);
}

void CShowWizardDlg::OnShowsSelChange()
{
    if (m_nBusy == 0)
        RefreshClasses();
}

void CShowWizardDlg::OnDeleteShow()
{
    const int nShow = SelectedShow();
    if (nShow < 0)
        return;
    // A copy, since the erase below would leave a reference pointing at another show or past the
    // end, and the deletion still needs this one.
    const CShowInfo show = m_shows[size_t(nShow)];
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "You are about to delete all show records for the show '%s'.\n\nAre you sure you want "
                           "to do this?",
                           show.GetText()))
        return;
    ++m_nBusy;
    m_shows.erase(m_shows.begin() + nShow);
    // The selection stays on the same line or moves to the new last one: after deleting index 2 of
    // three shows, two are left and min(2, 1) selects index 1.
    FillShows(m_shows.empty() ? -1 : std::min(nShow, int(m_shows.size()) - 1));
    --m_nBusy;
    // The records go before RefreshClasses reads the register for the newly selected show.
    showtool::DeleteShowRecords(m_shows_reg, show);
    if (m_nBusy == 0)
        RefreshClasses();
}

void CShowWizardDlg::OnDeleteClass()
{
    const int nShow = SelectedShow();
    const int nClass = SelectedClass();
    if (nShow < 0 || nClass < 0)
        return;
    const CShowInfo show = m_shows[size_t(nShow)];
    const CClassInfo cls = m_classes[size_t(nClass)];
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "You are about to delete all show records for class '%s' in the show '%s'.\n\nAre you "
                           "sure you want to do this?",
                           cls.GetText(), show.GetText()))
        return;
    // m_nBusy is not needed here, as it guards the show list only. The vector is shortened
    // directly, without gathering the classes again.
    m_classes.erase(m_classes.begin() + nClass);
    FillClasses(m_classes.empty() ? -1 : std::min(nClass, int(m_classes.size()) - 1));
    showtool::DeleteClassRecords(m_shows_reg, show, cls);
}

void CShowWizardDlg::OnNewShow()
{
    CShowInfoDlg dlg(this, m_pContacts);
    if (!RunInBatch(m_shows_reg, dlg))
        return;
    bool bFound = false;
    // FindShow gives the index of the match when bFound is set, otherwise the place where the show
    // belongs; either way nPos is the line to select. An inserted show is so far only in m_shows,
    // with no records written here.
    const int nPos = showtool::FindShow(m_shows, dlg.m_show, bFound);
    ++m_nBusy;
    // A show with the same date and name is already listed: it is chosen instead.
    if (!bFound)
        m_shows.insert(m_shows.begin() + nPos, dlg.m_show);
    FillShows(nPos);
    --m_nBusy;
    if (m_nBusy == 0)
        RefreshClasses();
}

void CShowWizardDlg::OnShowInfo()
{
    const int nOld = SelectedShow();
    if (nOld < 0)
        return;
    // The old values are kept apart from the edited ones, because UpdateShowRecords needs both to
    // find the records and to change them.
    const CShowInfo oldShow = m_shows[size_t(nOld)];
    CShowInfoDlg dlg(this, m_pContacts);
    dlg.m_show = oldShow;
    if (!RunInBatch(m_shows_reg, dlg))
        return;
    const CShowInfo newShow = dlg.m_show;
    bool bFound = false;
    int nPos = showtool::FindShow(m_shows, newShow, bFound);
    // The search finds the show itself when only its case changed, so the names decide too.
    const bool bItself = bFound && nPos == nOld && newShow.m_strName == oldShow.m_strName;
    // Another listed show with the same identity means that two shows become one, so the user is
    // asked first; No leaves the list and the show records as they were.
    if (bFound && !bItself &&
        !YesNoMsgDefaultNo(nullptr, 0,
                           "There are already records for the show '%s'.\n\nDo you mean to merge the records for "
                           "the two shows together?",
                           newShow.GetText()))
        return;
    ++m_nBusy;
    if (bFound && nPos == nOld) {
        // The show keeps its place in the order, so the new values simply replace the old.
        m_shows[size_t(nOld)] = newShow;
    } else {
        if (!bFound)
            m_shows.insert(m_shows.begin() + nPos, newShow);
        // An insertion at or before the old line pushes that line down by one. Moving index 2 to 0
        // inserts at 0, so the old show is now at 3 and is removed there. In a merge nothing is
        // inserted and nOld still holds.
        const int nRemove = !bFound && nOld >= nPos ? nOld + 1 : nOld;
        m_shows.erase(m_shows.begin() + nRemove);
        // Removing a line above the target shifts the target up. Moving index 0 to 2 inserts at 2,
        // removes 0 and leaves the show at 1, which is the line to select.
        if (nRemove < nPos)
            --nPos;
    }
    FillShows(nPos);
    --m_nBusy;
    // The records take the new values before the classes are gathered, so after a merge the class
    // list covers both shows.
    showtool::UpdateShowRecords(m_shows_reg, oldShow, newShow);
    if (m_nBusy == 0)
        RefreshClasses();
}

void CShowWizardDlg::OnNewClass()
{
    if (SelectedShow() < 0)
        return;
    CClassInfoDlg dlg(this, m_pContacts);
    if (!RunInBatch(m_shows_reg, dlg))
        return;
    bool bFound = false;
    const int nPos = showtool::FindClass(m_classes, dlg.m_class, bFound);
    if (!bFound)
        m_classes.insert(m_classes.begin() + nPos, dlg.m_class);
    // Selects the class, which OnClassEntries relies on: it works on the current selection. If the
    // user enters nothing there, a new class leaves the list again.
    FillClasses(nPos);
    if (!bFound)
        OnClassEntries();  // the user enters the new class's animals at once
}

void CShowWizardDlg::OnClassInfo()
{
    const int nShow = SelectedShow();
    const int nOld = SelectedClass();
    if (nShow < 0 || nOld < 0)
        return;
    const CShowInfo show = m_shows[size_t(nShow)];
    const CClassInfo oldClass = m_classes[size_t(nOld)];
    CClassInfoDlg dlg(this, m_pContacts);
    dlg.m_class = oldClass;
    if (!RunInBatch(m_shows_reg, dlg))
        return;
    const CClassInfo newClass = dlg.m_class;
    bool bFound = false;
    int nPos = showtool::FindClass(m_classes, newClass, bFound);
    // The type is compared along with the name, since both take part in telling one class from
    // another here.
    const bool bItself =
        bFound && nPos == nOld && newClass.m_strName == oldClass.m_strName && newClass.m_strType == oldClass.m_strType;
    if (bFound && !bItself &&
        !YesNoMsgDefaultNo(nullptr, 0,
                           "There are already records for the class '%s' in show '%s'.\n\nDo you mean to merge the "
                           "records for the two classes together?",
                           newClass.GetText(), show.GetText()))
        return;
    if (bFound && nPos == nOld) {
        m_classes[size_t(nOld)] = newClass;
    } else {
        if (!bFound)
            m_classes.insert(m_classes.begin() + nPos, newClass);
        // The same index shifts as in OnShowInfo: the old line moves down by one if the insertion
        // was at or before it, and the target moves up if the removed line was above it.
        const int nRemove = !bFound && nOld >= nPos ? nOld + 1 : nOld;
        m_classes.erase(m_classes.begin() + nRemove);
        if (nRemove < nPos)
            --nPos;
    }
    FillClasses(nPos);
    showtool::UpdateClassRecords(m_shows_reg, show, oldClass, newClass);
}

void CShowWizardDlg::OnClassEntries()
{
    const int nShow = SelectedShow();
    const int nClass = SelectedClass();
    // This handler also serves the double click and OnNewClass, which do not depend on the button
    // being enabled, hence the check and the beep.
    if (nShow < 0 || nClass < 0) {
        MessageBeep(MB_OK);
        return;
    }
    const CShowInfo show = m_shows[size_t(nShow)];
    const CClassInfo cls = m_classes[size_t(nClass)];
    // The result of the dialog is not looked at; what counts is whether the register still holds
    // records of the class afterwards.
    CClassEntsDlg dlg(this, m_shows_reg, show, cls);
    dlg.DoModal();
    // A class lives only in its records: with none left it leaves the list.
    if (!showtool::FindClassRecords(m_shows_reg, show, cls).empty())
        return;
    m_classes.erase(m_classes.begin() + nClass);
    FillClasses(m_classes.empty() ? -1 : std::min(nClass, int(m_classes.size()) - 1));
}
