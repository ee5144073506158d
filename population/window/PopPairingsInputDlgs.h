// The choices of a prospective matings analysis beyond its base population: "Restrict Parents"
// (the restrictions of prospective fathers and mothers, one section per side shown) and the
// animals of desired or unwanted influence (an index of the animals and restrictions on it).
// Both work on a copy of their data that the caller takes back on OK.
#pragma once

#include "platform/base/String.h"

#include "ui/MyDialog.h"

#include "population/PopInputs.h"
#include "population/window/PopInputFilterDlgs.h"

class CReg;

class CPopPairingsAnalysisParentFilterDataDlg : public CMyDialog {
public:
    // Template 984 shows both sides, 980 the mothers', 982 the fathers'.
    CPopPairingsAnalysisParentFilterDataDlg(UINT nIDTemplate, CReg* pReg, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CPopParentFilterSpec m_data;
    CString m_strHeader = "Select parents";
    // The analysis takes tagged records only: "Must be tag matched" is checked and fixed.
    BOOL m_bTagImplied = FALSE;

private:
    struct CSection {
        bool m_bShown = false;
        bool m_bFathers = true;
        CPopFilterSpec* m_pData = nullptr;
        UINT m_active, m_tagged, m_notDead, m_notNeutered;
        CPopFilterControls m_ids;
        CString m_strPlural, m_strSingular, m_strLower;
        bool m_bInitialised = false;
    };
    void Exchange(CDataExchange* pDX, CSection& s);
    void UpdateEnabling(CSection& s);
    void ShowConditions(CSection& s);
    void OnConditionsCheck(CSection& s);
    void EditConditions(CSection& s);

    CReg* m_pReg;
    BOOL m_bInitialised = FALSE;
    CSection m_sides[2];  // fathers, mothers
};

class CPopPairingsAnalysisInfluenceDataDlg : public CPopFilterDlg {
public:
    // kind: "Desired" or "Unwanted".
    CPopPairingsAnalysisInfluenceDataDlg(CWnd* pParent, CReg* pReg, LPCTSTR kind);

    void DoDataExchange(CDataExchange* pDX) override;

    CPopInfluenceFilterSpec m_data;

protected:
    CString& GetConditions() override { return m_data.m_strConditions; }
    CString GetConditionsCaption() const override;
    void InitControls() override;
    // Nothing but the index can be chosen while no index is.
    void UpdateEnabling() override;
    bool IsUsed();
    DECLARE_MESSAGE_MAP()

    CString m_strKind, m_strKindLower, m_strAnimals, m_strAnimalsLower;
};
