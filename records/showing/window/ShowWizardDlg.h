// The show records data entry tool: the shows of the register, the classes of the chosen show,
// and deleting every record of a show or a class. Shows and classes are read from the records
// each time; nothing of them is stored.
#pragma once

#include "ui/MyDialog.h"
#include "ui/controls/MyListBox.h"

#include "records/showing/ShowingShows.h"

#include <vector>

class CReg;

class CShowWizardDlg : public CMyDialog {
public:
    CShowWizardDlg(CWnd* pParent, CReg& shows, CReg* pContacts);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    const std::vector<CShowInfo>& GetShows() const { return m_shows; }
    const std::vector<CClassInfo>& GetClasses() const { return m_classes; }
    CMyListBox& GetShowList() { return m_showList; }
    CMyListBox& GetClassList() { return m_classList; }

    void OnShowsSelChange();
    void OnDeleteShow();
    void OnDeleteClass();
    // New Show and Show Info: an edited show that is already listed is chosen, or after the
    // merge question its records join that show.
    void OnNewShow();
    void OnShowInfo();
    // New Class and Class Info likewise for the classes of the chosen show; a new class opens
    // Class Entries at once.
    void OnNewClass();
    void OnClassInfo();
    // The chosen class's records; a class left without records leaves the list.
    void OnClassEntries();

protected:
    void RefreshClasses();
    void FillShows(int nSelect);
    void FillClasses(int nSelect);
    void UpdateButtons();
    int SelectedShow() const;
    int SelectedClass() const;

    CReg& m_shows_reg;
    CReg* m_pContacts;
    std::vector<CShowInfo> m_shows;
    std::vector<CClassInfo> m_classes;
    CMyListBox m_showList, m_classList;
    int m_nBusy = 0;  // above 0: a selection change of the show list does not refill the classes

    DECLARE_MESSAGE_MAP()
};
