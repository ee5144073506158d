// The record dialog of an animal title entry: its full and short title and the highlight style
// an animal with the title is printed in (from the breeding database's list of styles).
#pragma once

#include "registers/window/EntDlg.h"

#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupPageSupport.h"

class CEnt;
class CLookupDoc;
class CRegDoc;

class CTitleEntDlg : public CEntDlg {
public:
    // pBreedingDoc: the database whose title highlight styles are offered (null: none). The
    // dialog's binding table: the database's linked fields of the main page.
    CTitleEntDlg(CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, CRegDoc* pBreedingDoc, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    enum { nMaxRows = 20 };
    CMyComboBox m_styleCombo;
    CMyComboBox m_combos[nMaxRows];  // by linked-field row

private:
    CRegDoc* m_pBreedingDoc;
};
