// The record sheet of a breed entry: the Breed page (its descriptive linked fields and the
// gestation period) and the Genotype page (the default genotypes, common or by sex, and the
// genotype selection through the gene configuration).
#pragma once

#include "registers/window/EntSheet.h"

#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupPageSupport.h"

class CEnt;
class CLookupDoc;

class CBreedBreedPage : public CEntPage {
public:
    // The page's binding table: the database's linked fields of the main page.
    CBreedBreedPage(CEnt* pEnt, CLookupDoc* pDoc);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The first time the sheet shows the page, the sheet is up and filled.
    BOOL OnSetActive() override;

    enum { nMaxRows = 20 };
    CMyComboBox m_combos[nMaxRows];  // by linked-field row

private:
    BOOL m_bShown = FALSE;
};

class CBreedGeneticsPage : public CEntPage {
public:
    explicit CBreedGeneticsPage(CEnt* pEnt);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL IsSexSpecificSelected() const;
    // The group boxes' titles and the right column's state follow the option.
    void UpdateGenotypeLabels();
    // Either option button: choosing "Sex specific" copies each left text to the right.
    void OnGenotypeModeClicked();
    void OnConfigureGenetics();
    void OnSelectMaleGenotype();
    void OnSelectFemaleGenotype();
    void OnUpdateConfigureGenetics(CCmdUI* pCmdUI);
    void OnUpdateSelectMaleGenotype(CCmdUI* pCmdUI);
    void OnUpdateSelectFemaleGenotype(CCmdUI* pCmdUI);

    // 1 from construction to the end of the initialisation, raised during every exchange:
    // option clicks and the selection commands do nothing meanwhile.
    int m_nExchangeGuard = 1;
    CButton m_sexSpecificButton;

private:
    DECLARE_MESSAGE_MAP()
};

class CBreedEntSheet : public CEntSheet {
public:
    CBreedEntSheet(CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, LPCTSTR pszCaption, CWnd* pParent);

    CBreedBreedPage m_breedPage;
    CBreedGeneticsPage m_geneticsPage;
};
