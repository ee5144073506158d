// The value kinds' "Edit Field" dialogs (one value of one field), the import column dialogs and
// the text field format dialog.
#pragma once

#include "platform/base/Array.h"

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include <memory>

class CFieldVal;
class CTextFieldMask;

// A flag: its two or three settings as radio buttons (template 487).
class CBOOLFieldDlg : public CMyDialog {
public:
    // The captions: the field's display texts (an empty third one leaves the third button hidden).
    CBOOLFieldDlg(const CStringArray& texts, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nValue = 2;  // 0 false, 1 true, 2 not set
    CStringArray m_texts;
};

// A whole number between limits with a spin button (template 453, "Value").
class CIntDlg : public CMyDialog {
public:
    CIntDlg(int nMin, int nMax, CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nValue = 0;
    int m_nMin, m_nMax;
};

// A text in a one-line or multi-line box (templates 667, 666).
class CTextFieldDlg : public CMyDialog {
public:
    CTextFieldDlg(BOOL bMultiline, CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    CString m_strText;
    BOOL m_bMultiline;
};

// Edits the value in its kind's dialog, captioned "Edit Field" (pContext: the register, or
// null); TRUE on OK. FALSE for a kind without one.
BOOL EditFieldValueInDialog(CFieldVal& value, void* pContext, CWnd* pParent);
// The same for amounts and times of day.
BOOL EditMoneyOrTimeInDialog(CFieldVal& value, CWnd* pParent);

// ---- Import columns --------------------------------------------------------------------------------

// One column of a text import: where it starts and how wide it is, and its decoding parameters,
// which the kinds' dialogs read and replace on OK.
class CImportTextItemDlg : public CMyDialog {
public:
    enum : DWORD {
        flagColumns = 0x1,  // fixed-width text: the starting column and the width
        flagTag = 0x2,      // GEDCOM: a tag in place of the column
    };
    CImportTextItemDlg(UINT nIDTemplate, const CFieldVal* pPrototype, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DWORD m_dwFlags = flagColumns;
    int m_nColumn = 1;
    int m_nWidth = 1;
    CString m_strParams;
    CString m_strTag;
    const CFieldVal* m_pPrototype;
};

class CImportTextItemDlg_BOOL : public CImportTextItemDlg {
public:
    // texts: the field's display texts; patterns: its import words (two or three each).
    CImportTextItemDlg_BOOL(const CFieldVal* pPrototype, const CStringArray& texts, const CStringArray& patterns,
                            CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CStringArray m_texts;
    CStringArray m_patterns;
    CString m_strWords[3];
};

class CImportTextItemDlg_Date : public CImportTextItemDlg {
public:
    explicit CImportTextItemDlg_Date(const CFieldVal* pPrototype, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CString m_strFormat;
};

class CImportTextItemDlg_Text : public CImportTextItemDlg {
public:
    CImportTextItemDlg_Text(const CFieldVal* pPrototype, BOOL bMultiline, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nCase = 0;
    CString m_strSplit;
    CString m_strLookup;
    BOOL m_bExternalKey = FALSE;
    BOOL m_bMultiline;
    CBrowseFileButton m_browse;
};

// The column dialog of the value's kind (the plain one for kinds without parameters).
CDialog* NewFieldImportTextItemDlg(const CFieldVal& value, CWnd* pParent, void* pImportContext);

// ---- Text field formats ----------------------------------------------------------------------------

// A format's definition (templates 661 address and 662 text pedigree, several lines; 663
// phone, one line); the example is not edited here.
class CTextFieldMaskDlg : public CMyDialog {
public:
    CTextFieldMaskDlg(const CTextFieldMask& mask, int nListKind, CWnd* pParent = nullptr);
    ~CTextFieldMaskDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CTextFieldMask& GetMask() { return *m_pMask; }
    BOOL m_bMultiline;

private:
    std::unique_ptr<CTextFieldMask> m_pMask;
};

// Runs the format's dialog on a copy; on OK the format takes the copy's code, definition,
// example and default flag. TRUE on OK.
BOOL EditTextFieldMask(CTextFieldMask& mask, const CString& caption, int nListKind, CWnd* pParent);

// Makes the value kinds use the dialogs and editors above (once, at start-up).
void InstallFieldEditors();
