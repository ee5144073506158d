// The record dialog of an animal title entry: its full and short title and the highlight style
// an animal with the title is printed in (from the breeding database's list of styles).
#pragma once

#include "registers/window/EntDlg.h"

#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupPageSupport.h"

class CEnt;
class CLookupDoc;
class CRegDoc;

class CTitleEntDlg : public CEntDlg, public CLookupFieldExchanger {
public:
    // pBreedingDoc: the database whose title highlight styles are offered (null: none).
    CTitleEntDlg(CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, CRegDoc* pBreedingDoc, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The linked fields exchanged through the record dialog's own operations.
    void ExchangeCombo(CDataExchange* pDX, UINT nIDC, EField field, CMyComboBox& combo, CLookupDoc& doc) override;
    void ExchangeText(CDataExchange* pDX, UINT nIDC, EField field, CMyEdit* pAutoComplete) override;
    void RegisterField(EField field, UINT nIDC) override;
    void SetFieldLabel(CWnd& page, EField field, UINT nIDC) override;

    enum { nMaxRows = 20 };
    CMyComboBox m_styleCombo;
    CMyComboBox m_combos[nMaxRows];  // by linked-field row

private:
    CLookupDoc* m_pDoc;
    CRegDoc* m_pBreedingDoc;
};
