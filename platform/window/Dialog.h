// Dialogs built from dialog templates, and dialog data exchange.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Wnd.h"

#include <vector>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal: builds the dialog, disables its owner, runs until EndDialog; the window is gone
    // again when this returns. -1 when the template is missing or a control cannot be made.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(const AFX_DIALOG_RES* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modeless.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const AFX_DIALOG_RES* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    // Default button (DM_GETDEFID/DM_SETDEFID): the id, or 0 when there is none.
    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Dialog keys: Tab and Shift+Tab move between WS_TABSTOP controls, arrows within a radio
    // group, Enter presses the default button (IDOK without one), Esc sends IDCANCEL.
    BOOL IsDialogMessage(LPMSG lpMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    // The template in use (set by the constructors or InitModalIndirect).
    const AFX_DIALOG_RES* GetTemplate() const;
    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;
    const AFX_DIALOG_RES* m_lpDialogTemplate = nullptr;

    // Handlers that derived dialogs call as their base.
    void OnClose();
    LRESULT HandleInitDialog(WPARAM, LPARAM);

protected:
    // Builds the window and its controls from the template; TRUE when everything was made.
    BOOL CreateDlgIndirect(const AFX_DIALOG_RES* lpDialogTemplate, CWnd* pParentWnd, BOOL bModal);
    void PreInitDialog() {}
    LRESULT OnGetDefID(WPARAM, LPARAM);
    LRESULT OnSetDefID(WPARAM, LPARAM);
    LRESULT OnKickIdle(WPARAM, LPARAM);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

    BOOL m_bModal = FALSE;
    UINT m_nDefID = IDOK;
};

// Dialog units to pixels with the base units of the system's dialog font (LOWORD x, HIWORD y).
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// Base units of a dialog template's font (width and height in pixels).
CSize AfxGetTemplateBaseUnits(const AFX_DIALOG_RES* pTemplate);
// Context help: a top-level dialog with DS_CONTEXTHELP or WS_EX_CONTEXTHELP has the "?"
// title-bar button; after it, a click sends WM_HELP (HELPINFO_WINDOW, the control clicked,
// the mouse position) to the control, which hands it to its parent when it does not handle
// it. The first simulates that click at a point of the window's client area.
void AfxSimulateContextHelpClick(HWND hWnd, POINT pt);
BOOL AfxHasContextHelpButton(HWND hWnd);
// Builds a window and the controls of a template as a child or popup; used by dialogs,
// property pages and form views. Returns FALSE when a control cannot be made.
BOOL AfxCreateDialogWindow(CWnd* pWnd, const AFX_DIALOG_RES* pTemplate, CWnd* pParent, BOOL bChild);

// ---- Dialog data exchange ------------------------------------------------------------------

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Leaves the focus (and, for edits, the selection) on the last control and ends the
    // exchange with CUserException.
    [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
// In characters (not bytes); when loading it sets the edit's limit.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
