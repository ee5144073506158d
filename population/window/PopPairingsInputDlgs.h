// The choices of a prospective matings analysis beyond its base population: "Restrict Parents"
// (the restrictions of prospective fathers and mothers, one section per side shown) and the
// animals of desired or unwanted influence (an index of the animals and restrictions on it).
// Both work on a copy of their data that the caller takes back on OK.
#pragma once

#include "platform/base/String.h"

#include "ui/MyDialog.h"

#include "population/PopInputs.h"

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
        UINT m_active, m_tagged, m_minAge, m_minCount, m_minUnit, m_maxAge, m_maxCount, m_maxUnit, m_notDead,
            m_notNeutered, m_conditions, m_conditionsEdit, m_conditionsText;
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

class CPopPairingsAnalysisInfluenceDataDlg : public CMyDialog {
public:
    // kind: "Desired" or "Unwanted".
    CPopPairingsAnalysisInfluenceDataDlg(CWnd* pParent, CReg* pReg, LPCTSTR kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CPopInfluenceFilterSpec m_data;

protected:
    bool IsUsed();
    void UpdateEnabling();
    void ShowConditions();
    void OnChange() { UpdateEnabling(); }
    void OnConditionsCheck();
    void OnConditions();
    DECLARE_MESSAGE_MAP()

    CReg* m_pReg;
    BOOL m_bInitialised = FALSE;
    CString m_strKind, m_strKindLower, m_strAnimals, m_strAnimalsLower;
};
