// A record edited in a property sheet whose tabs are record pages. The sheet keeps the copy of
// the record while it runs (as CEntDlg does), opens on the page its flags ask for, checks the
// record on OK and says on which tab a missing or clashing field lies.
#pragma once

#include "registers/window/EntDlgOrPageMixin.h"

#include "ui/MyPropertySheet.h"
#include "ui/controls/MyEdit.h"

class CConfigObjectMapMgr;
class CEntPage;

class CEntSheet : public CMyPropertySheet, public CEntDlgOrPageMixin {
    DECLARE_DYNAMIC(CEntSheet)
public:
    // Flags: open on the first notes page, or on the first user fields page.
    enum : DWORD {
        flagOpenOnNotes = 0x8000000,
        flagOpenOnUserFields = 0x10000000,
    };

    CEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr, UINT iFirstPage = 0);
    ~CEntSheet() override;

    // Gives a record page the sheet's flags, then adds it.
    void AddPage(CPropertyPage* pPage);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // OK: the active page is exchanged and the record checked before the base sheet ends.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A page shown from its tab in a window that only shows its record is made to show only,
    // once its own set-up (which may enable controls) is done.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void ShowActivePageReadOnly();

    // The record checks with notes on where the fields lie; FALSE after a message.
    BOOL ValidateEnt();
    // "The ... field is located on the '...' tab." for the fields on pages other than the
    // active one; empty when none is.
    CString DescribeFieldLocations(const CFieldArray& fields);
    // The first record page that declares the field as its own.
    CEntPage* FindPageShowingField(EField field) const;
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowReadOnly(WPARAM wParam, LPARAM lParam);

    DWORD m_dwFlags;

protected:
    DECLARE_MESSAGE_MAP()
};

class CEntPage : public CMyPropertyPage,
                 public CIconControlMixin,
                 public CGreyEditControlsMixin,
                 public CEntDlgOrPageMixin {
    DECLARE_DYNAMIC(CEntPage)
public:
    // The standard pages that a sheet may open on.
    enum EPageKind { pageOther = 0, pageNotes = 1, pageUserFields = 2 };

    CEntPage(CEnt* pEnt, UINT nIDTemplate, UINT nIDCaption);
    CEntPage(CEnt* pEnt, UINT nIDTemplate, LPCTSTR pszCaption);
    ~CEntPage() override;

    CEntSheet* GetEntSheet() const;
    virtual int GetPageKind() const { return pageOther; }
    // The tab text: the template's caption without '&', terms expanded.
    CString GetTabText() const;

    // The binding table's "shown" operations, the base initialisation (which loads the
    // controls), then its labels.
    BOOL OnInitDialog() override;
    // The binding table's exchanges; a page adds its own after them.
    void DoDataExchange(CDataExchange* pDX) override;
    // In a window that only shows its record, the page shown only shows, its own set-up done.
    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;
    BOOL OnWizardFinish() override;
    CString GetToolTipText(UINT nID);
    void UpdateControlStates();
    // A text checked against the format named in another field (the contact pages' address
    // and telephone fields); FALSE after the message.
    BOOL ValidateFieldFormat(EField textField, EField formatField, CConfigObjectMapMgr* pFormats);

    void OnPaint();
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);

    DWORD m_dwSheetFlags = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

// The breeding database's record sheets and pages, from which the record kinds derive theirs.
class CPvDocEntSheet : public CEntSheet {
    DECLARE_DYNAMIC(CPvDocEntSheet)
public:
    using CEntSheet::CEntSheet;
};

class CPvDocEntPage : public CEntPage {
    DECLARE_DYNAMIC(CPvDocEntPage)
public:
    using CEntPage::CEntPage;
};

// The message of a text that does not fit its chosen format; empty when it fits, when either
// field is not set or the format cannot be read.
CString CheckFieldFormat(CEnt& ent, EField textField, EField formatField, CConfigObjectMapMgr* pFormats);
