// The similarity search's dialog (field, search text, threshold, whether exact matches count)
// and the register's search command that asks through it, scans, reports the matches in the
// text dialog and gives their entry numbers, best first.
#pragma once

#include "foundation/ItemVector.h"

#include "fields/FieldArray.h"
#include "registers/BulkChange.h"
#include "registers/SimilaritySearch.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

class CReg;
class CRegDocSettings;
class CRegIndex;

class CSimilaritySearchDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSimilaritySearchDlg)
public:
    // The index the view shows (null: the register's records) and its selected record
    // (ENTRY_NONE for none).
    CSimilaritySearchDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected);

    void SetParamsString(const CString& text) { m_params.LoadFromString(text); }
    CString GetParamsString() const { return m_params.SaveToString(); }
    // The records searched, as chosen in "Select records:" (at first the index's records when it
    // lists any, else all of the register's).
    CEntIterator MakeScope() const { return m_scope.MakeIterator(); }

    CSimilaritySearchParams m_params;
    CMultipleEntryScope m_scope;
    int m_bCommonOnly = 1;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnCommonOnly();
    DECLARE_MESSAGE_MAP()

private:
    CReg* m_pReg;
    CMyComboBox m_fieldCombo;
    CMyEdit m_thresholdEdit;
    CMyButton m_commonButton;
    CFieldArray m_commonFields;  // text fields of the kind's first list
    CFieldArray m_textFields;
    BOOL m_bHasCommon = FALSE;
};

// Asks for the parameters (remembered per register in the settings when given), searches,
// shows the results and returns the matches' entry numbers best first; empty when cancelled
// or nothing matched.
CSignedDWordVector RunSimilaritySearch(CReg& reg, CWnd* pParent, CRegIndex* pIndex, int nSelected,
                                       CRegDocSettings* pSettings);

// The record view's similarity search: the search above with the database's settings, then the
// offer to tag the records it located.
CSignedDWordVector RunSimilaritySearchCommand(CReg& reg, CWnd* pParent, CRegIndex* pIndex, int nSelected);
