// The dialog of tagging the ancestors or the descendants of chosen animals to a number of
// generations. The walk, the tag questions, the tagging and the report are CTagRelativesOp's;
// the dialog gathers the options and stays open when the walk fails or a tag question is
// answered Cancel.
//
// The choice of records (the combo at the top) offers the selected animal until the
// register's choice of several records is connected; the dialog's walk already takes any
// number of chosen records.
#pragma once

#include "ui/MyDialog.h"

#include "records/animal/TagRelatives.h"

#include <vector>

class CReg;

class CTagAncestorsOrDescendentsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTagAncestorsOrDescendentsDlg)
public:
    // reg: the animal register; nSelected: the animal selected in its view.
    CTagAncestorsOrDescendentsDlg(BOOL bAncestors, CWnd* pParent, CReg& reg, int nSelected);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The chosen records, in ascending entry order.
    std::vector<int> GetChosenEnts() const;

    int m_nGenerations = 8;  // 1 to 100
    int m_nSelection = 0;    // 0 every record located, 1 shared by two or more, 2 shared by all
    int m_nCommonOnly = 0;   // ancestors: 0 all of them, 1 the common ancestors only

private:
    BOOL m_bAncestors;
    CReg& m_reg;
    int m_nSelected;
};

// Runs the dialog for the animal selected in the animal register's view.
void RunTagRelativesDlg(CReg& animals, BOOL bAncestors);
