// The litter's windows: the litter mates window, in which the animals of one litter (same
// father, mother and date of birth) are listed, added, duplicated, updated, deleted, sold and
// printed, and the Add Litter dialog that asks for a new litter's parents and date of birth.
#pragma once

#include "resources/animal/ids/LitterDialogs.h"

#include "foundation/DateYMD.h"

#include "registers/window/EntsDlg.h"
#include "registers/window/RefCtrls.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/DateButton.h"

class CAnimalEnt;
class CCmdUI;

class CAnimalEntLitterMatesDlg : public CEntsWithTempIndexDlg {
    DECLARE_DYNAMIC(CAnimalEntLitterMatesDlg)
public:
    // From a mating: its name as the title, its parents and its litter's date of birth.
    CAnimalEntLitterMatesDlg(CWnd* pParent, CReg* pMatings, int nMating);
    // From the parents and the date (the Add Litter command): "father x mother, date".
    CAnimalEntLitterMatesDlg(CWnd* pParent, CReg* pAnimals, int nFather, int nMother, const CDateYMD& born);

    CRegIndex* CreateTempIndex(int& nStartEnt) override;
    BOOL OnInitDialog() override;

    void OnSell();
    void OnUpdateSell(CCmdUI* pCmdUI);
    void OnPrintPedigree();
    void OnPrintAgreement();

    CString m_strTitle;
    int m_nFather = ENTRY_NONE;
    int m_nMother = ENTRY_NONE;
    CDateYMD m_born;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // New animals get the litter's parents and date, and the mother's owners as breeders and
    // owners.
    void SetPresets();
    // The animal selected in the list; null when none is.
    CAnimalEnt* GetSelectedAnimal();
};

class CAddLitterDlg : public CRefCtrlsBaseDlg {
    DECLARE_DYNAMIC(CAddLitterDlg)
public:
    CAddLitterDlg(CReg* pAnimals, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CString GetToolTipText(UINT nID) override;

    CReg* m_pAnimals;
    CDateYMD m_born;
    int m_nFather = ENTRY_NONE;
    int m_nMother = ENTRY_NONE;
    CRefCtrls m_father;
    CRefCtrls m_mother;
    CDateButton m_calendar;

private:
    void CreateLinks();
};
