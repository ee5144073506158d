// "Configure Mendelian Genetics": the rule sets of the gene configuration, a test female and
// male genotype with their phenotypes, the predicted mating as a text to print or copy, and
// the commands that keep the configuration file (reload, edit, import, install a standard
// configuration, notes, background population defaults).
#pragma once

#include "ui/Cmd.h"
#include "ui/print/TextPrintDlg.h"

#include "genetics/TestMating.h"

#include <memory>

class CGenome;

// After Configure Mendelian Genetics from the Configure menu: where a gene configuration in use
// is put to work on the animals. Their genotypes go on the Genotype tab of the advanced animal
// records, which the standard ones (the first-use default) do not show, so the note says where
// they are switched on; it is not shown again once the user has said so, nor with the advanced
// records on or without a configuration.
void NoteWhereGenotypesAreEntered();

class CGeneticsDlg : public CTextPrintDlg {
    DECLARE_DYNAMIC(CGeneticsDlg)
public:
    CGeneticsDlg(CRegDoc* pDoc, CWnd* pParent = nullptr);

    // 0 without showing the dialog when the user declined to go on without a configuration.
    INT_PTR DoModal() override;
    // Offers a standard configuration when there is none; FALSE when the dialog should not
    // open. report: whether load errors are shown afterwards.
    BOOL EnsureGeneConfiguration(BOOL& report);
    // The rule set chosen in the list (null: none, or no configuration).
    const CGenome* GetSelectedRuleSet();
    void FillRuleSets();
    void UpdatePhenotype(int sex);

    BOOL OnInitDialog() override;
    CString GetToolTipText(UINT nID) override;
    void UpdateControlStates() override;

    CTestMating m_test;
    int m_nBusy = 0;

    void OnRuleSetChanged();
    void OnFemaleChanged();
    void OnMaleChanged();
    void OnCommandButton(UINT nID);
    void OnUpdateCommandButton(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};

// The commands of the dialog's buttons; the update handler asks the same objects.
std::unique_ptr<CCmdBase> MakeGeneticsDlgCmd(CGeneticsDlg* pDlg, UINT nID);
