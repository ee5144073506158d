// Class Entries (dialog 1009): the show records of one class of one show, added, duplicated,
// updated and deleted as in any records dialog; a record added here starts with the show's and
// the class's fields filled in, and every record added or opened here has them locked. The changes
// are the data entry tool's own: they offer no follow-up records.
#pragma once

#include "registers/window/EntsDlg.h"

#include "records/showing/ShowingShows.h"

class CClassEntsDlg : public CEntsWithTempIndexDlg {
public:
    CClassEntsDlg(CWnd* pParent, CReg& shows, const CShowInfo& show, const CClassInfo& cls);

    CRegIndex* CreateTempIndex(int& nStartEnt) override;
    BOOL OnInitDialog() override;

    const CShowInfo m_show;
    const CClassInfo m_class;
};
