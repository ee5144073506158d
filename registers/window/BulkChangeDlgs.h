// The dialogs of the operations over several records: the "Select records:" combo, the base of
// dialogs that offer it, the change case and transfer field dialogs, and the commands that run
// a register's bulk changes (dialog, questions, the pass and its summary).
#pragma once

#include "fields/window/CriteriaDlgs.h"
#include "registers/BulkChange.h"

#include "ui/MyDialog.h"

#include <vector>

class CDataExchange;
class CRegDoc;
class CRegDocSettings;

// Fills the scope combo with the scope's choices (the choice codes as item data).
void FillScopeChoices(const CMultipleEntryScope& scope, CWnd* pDlg, UINT nID);
// Exchanges the chosen code; a code not among the choices becomes the first choice.
void DDX_Scope(CDataExchange* pDX, UINT nID, CMultipleEntryScope& scope);

// A dialog that works on the records of a scope: its caption's %s becomes the plural record
// term, and its combo 40066, when it has one, offers the scope.
class CMultipleEntryOpDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMultipleEntryOpDlg)
public:
    CMultipleEntryOpDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CMultipleEntryScope m_scope;
    CRegIndex* m_pIndex;
    CReg* m_pReg;
    CRegDoc* m_pDoc;
};

class CChangeCaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CChangeCaseDlg)
public:
    CChangeCaseDlg(CWnd* pParent, const CMultipleEntryScope& scope);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CMultipleEntryScope m_scope;
    CReg* m_pReg;
    SChangeCaseOptions m_options;
    CFieldArray m_fields;
};

class CTransferFieldDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTransferFieldDlg)
public:
    CTransferFieldDlg(CWnd* pParent, const CMultipleEntryScope& scope);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSourceChange();

    CMultipleEntryScope m_scope;
    CReg* m_pReg;
    STransferOptions m_options;
    CFieldArray m_sources;
    CFieldArray m_destinations;

private:
    // The destinations of the source chosen, and the transfer radios (a required source is
    // always copied).
    void RefillDestinations(EField source);
    DECLARE_MESSAGE_MAP()
};

// Find + Replace over the records of a scope.
class CQuickReplaceDlg : public CFieldReplaceDlg {
    DECLARE_DYNAMIC(CQuickReplaceDlg)
public:
    CQuickReplaceDlg(CWnd* pParent, const CMultipleEntryScope& scope);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CMultipleEntryScope m_scope;
};

// The register's bulk changes, started from a view or a lookup dialog on the index and record
// shown there (the index may be null). The options are remembered per register in the
// settings when given. The entries of the records changed and kept, in the order changed;
// empty when cancelled or declined.
std::vector<int> RegChangeCase(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected, CRegDocSettings* pSettings);
std::vector<int> RegTransferField(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected,
                                  CRegDocSettings* pSettings);
std::vector<int> RegFindReplace(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected, CRegDocSettings* pSettings);
