// A register's record view as the main window shows it to a command: the main index, and the
// record selected in it.
#pragma once

#include "database/RegViewSite.h"
#include "fields/EntryNo.h"

class CSelectedRecordView : public CRegViewSource, public CRegViewSite {
public:
    CRegViewSite* FindRegView(int nRegNo) override { return nRegNo == m_nRegNo ? this : nullptr; }
    BOOL GetCurIndexName(CString& name) const override
    {
        name.Empty();
        return TRUE;
    }
    void SetCurIndex(const CString&) override {}
    BOOL IsActiveTab() const override { return TRUE; }
    void ActivateTab() override {}
    void Refresh() override {}
    void ClearSelection() override { m_nSelected = ENTRY_NONE; }
    int GetSelectedEnt() const override { return m_nSelected; }

    int m_nRegNo = -1;  // the register whose view it is
    int m_nSelected = ENTRY_NONE;
};
