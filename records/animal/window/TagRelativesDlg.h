// The dialog of tagging the ancestors or the descendants of chosen animals to a number of
// generations. The walk, the tag questions, the tagging and the report are CTagRelativesOp's;
// the dialog gathers the chosen records and the options, and stays open when the walk fails
// or a tag question is answered Cancel.
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "records/animal/TagRelatives.h"

#include <vector>

class CReg;
class CRegIndex;

class CTagAncestorsOrDescendentsDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CTagAncestorsOrDescendentsDlg)
public:
    // reg: the register of the chosen records; pIndex and nSelected: the index its view shows
    // (none: the register's records are offered) and the record selected in it, which the
    // choice of records starts from.
    CTagAncestorsOrDescendentsDlg(BOOL bAncestors, CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The chosen records, in ascending entry order.
    std::vector<int> GetChosenEnts();

    int m_nGenerations = 8;  // 1 to 100
    int m_nSelection = 0;    // 0 every record located, 1 shared by two or more, 2 shared by all
    int m_nCommonOnly = 0;   // ancestors: 0 all of them, 1 the common ancestors only

private:
    BOOL m_bAncestors;
    CReg& m_reg;
};

// Runs the dialog for the animal selected in the animal register's view.
void RunTagRelativesDlg(CReg& animals, BOOL bAncestors);
