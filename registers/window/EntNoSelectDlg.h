// The record choice dialog: the records of one index in a record list, some of them greyed, or
// only some of them; OK gives the chosen record. The message above the list grows to show its
// whole text. The register's delete with link replacement asks through it.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "fields/EntryNo.h"
#include "registers/window/RegIndexListWnd.h"

#include "ui/MyDialog.h"

#include <memory>
#include <vector>

class CRegIndex;

class CEntNoSelectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CEntNoSelectDlg)
public:
    explicit CEntNoSelectDlg(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CEntNoSelectDlg() override;

    // Shown in place of "Please select from the list below.", as it is (not a format).
    void SetMessage(const CString& text) { m_strMessage = text; }

    CRegIndex* m_pIndex = nullptr;
    const CDWordArray* m_pExcluded = nullptr;  // records shown greyed; none when null
    // Only these records are listed, in the index's order and with its columns; all when null.
    const std::vector<int>* m_pOffered = nullptr;
    int m_nSelectedEnt = ENTRY_NONE;  // the initial record; the chosen one after OK
    CString m_strMessage;
    CRegIndexListWnd m_list;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The message's text wrapped at its width: the message grows to hold it, the controls under
    // it move down and the dialog grows with them.
    void FitMessage();

    std::unique_ptr<CRegIndex> m_pOfferedIndex;  // the offered records' index
};

// Installs the record choice dialog where the registers ask for a record: the record that is
// to take over the links of one being deleted ("Replace Link", over the register's "d-uniq"
// index, the deleted record greyed).
void InstallRecordChoiceDialogs();
