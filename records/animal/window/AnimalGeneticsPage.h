// The animal record window's Genotype page: the six genotype fields with the phenotype the
// gene configuration computes from them, the breed's default genotypes loaded or saved, the
// genotype chosen through the configuration's selection window, and the genotype verified
// against the parents and against the breed fields.
#pragma once

#include "registers/window/EntSheet.h"

#include "ui/controls/MyListBox.h"

class CAnimalEntGeneticsPage : public CPvDocEntPage {
    DECLARE_DYNAMIC(CAnimalEntGeneticsPage)
public:
    enum { LINKED_ROWS = 20 };
    explicit CAnimalEntGeneticsPage(CEnt* pEnt);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The six edits from the record, with the refresh held back meanwhile.
    void LoadGenotypeControls();
    // The six edits into the record (an empty edit clears its field).
    void StoreGenotypeControls();
    // Posts the phenotype refresh, so that a burst of edits ends in one after them.
    void PostPhenotypeRefresh();
    LRESULT OnRefreshPhenotype(WPARAM, LPARAM);

    void OnConfigureGenetics();
    void OnLoadFromBreedDefault();
    void OnSaveAsBreedDefault();
    void OnSelectGenotype();
    void OnVerifyAgainstParents();
    void OnVerifyGenotype();
    void OnUpdateCommand(CCmdUI* pCmdUI);

    CMyComboBox m_combos[LINKED_ROWS];  // by linked-field row; the genotype rows are plain edits
    int m_nNoRefresh = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
