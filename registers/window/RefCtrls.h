// The control group of a field that links one record to another: a wide select button that
// shows the linked record's name and opens a popup list of candidates, a clear button ("X"), a
// details button that opens the linked record's own dialog and a new button ("*") that adds a
// record of the linked kind and links it. Groups may be joined by connector curves.
//
// A group is a member of its dialog: Create in OnInitDialog (through the record mixin), DDX_Ref
// subclasses its four buttons on the first exchange, Layout measures the frame once the
// controls exist. Every live group is listed program-wide, so that a record changed through
// one group's details dialog is shown afresh by every group that shows it.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/Dialog.h"

#include "fields/EntryNo.h"

#include "ui/controls/EllipsisTextButton.h"
#include "ui/controls/MyButton.h"

#include <vector>

class CDC;
class CEnt;
struct CEntDlgRequest;
class CFieldValArray;
class CReg;
class CRegIndex;
class CRefCtrls;

// What every button of a group knows: its group. Letters typed on the small buttons go to
// the select button's popup.
class CRefButtonMixin {
public:
    virtual ~CRefButtonMixin() = default;
    CRefCtrls* m_pRefCtrls = nullptr;
};

// The select and details buttons show the picture of the index they list from.
class CRefSelectOrDetailsButtonMixin {
public:
    explicit CRefSelectOrDetailsButtonMixin(CMyButton* pButton) : m_pButton(pButton) {}
    virtual ~CRefSelectOrDetailsButtonMixin() = default;
    void SetListIndex(CRegIndex* pIndex);
    void SetPreferredIndex(CRegIndex* pIndex);
    CRegIndex* GetListIndex() const { return m_pListIndex; }
    CRegIndex* GetPreferredIndex() const { return m_pPreferredIndex; }
    // The picture of the preferred index, else of the list index; none without a pair.
    void UpdatePicture();

protected:
    CRegIndex* m_pListIndex = nullptr;
    CRegIndex* m_pPreferredIndex = nullptr;
    CMyButton* m_pButton;
};

// While a group's popup is open the keyboard belongs to it, also where the desktop left the
// focus on one of the group's buttons (the select button is greyed meanwhile): the buttons
// then take every key, Enter and Esc included, and pass it on to the popup.
class CRefButton : public CMyButton, public CRefButtonMixin {
    DECLARE_DYNAMIC(CRefButton)
public:
    // A letter moves to the select button and opens its popup; a space clicks.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    // The group's action of the button.
    BOOL OnClicked();

protected:
    DECLARE_MESSAGE_MAP()
};

class CRefClearButton : public CRefButton {
    DECLARE_DYNAMIC(CRefClearButton)
public:
    CRefClearButton();
};

class CRefNewOrDetailsBaseButton : public CRefButton {
    DECLARE_DYNAMIC(CRefNewOrDetailsBaseButton)
public:
    BOOL m_bUsable = TRUE;
};

class CRefDetailsButton : public CRefNewOrDetailsBaseButton, public CRefSelectOrDetailsButtonMixin {
    DECLARE_DYNAMIC(CRefDetailsButton)
public:
    CRefDetailsButton();
};

class CRefNewButton : public CRefNewOrDetailsBaseButton {
    DECLARE_DYNAMIC(CRefNewButton)
public:
    CRefNewButton();
};

class CRefSelectButton : public CEllipsisTextButton, public CRefSelectOrDetailsButtonMixin, public CRefButtonMixin {
    DECLARE_DYNAMIC(CRefSelectButton)
public:
    CRefSelectButton();
    // A click (or a space) opens the popup; a letter opens it with that letter.
    BOOL OnClicked();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void OnPopupCancelled(WPARAM wParam, LPARAM lParam) override;

    BOOL m_bPopupOpen = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

class CRefCtrls : public CObject {
    DECLARE_DYNCREATE(CRefCtrls)
public:
    enum EStyle : DWORD {
        styleDetailsUsable = 0x1,
        styleNewUsable = 0x2,  // the no-records message then mentions it
        styleNoDetails = 0x10,
        styleNoNew = 0x20,
        styleFirstColumnOnly = 0x40,  // passed to the popup list
    };
    enum ELinkStyle : int {
        linkFromRight = 0,  // from the middle of this group's right edge
        linkFromEdge = 1,   // from its top (or bottom) edge, halfway towards the other group
    };

    CRefCtrls();
    ~CRefCtrls() override;
    CRefCtrls(const CRefCtrls&) = delete;
    CRefCtrls& operator=(const CRefCtrls&) = delete;

    // ---- The group's operations ----------------------------------------------------------------
    // Shows a record: an entry that is not allocated shows the placeholder; a change posts
    // the dialog's link message unless the group is exchanging data.
    virtual void SetRef(int nEntry);
    // Stores the settings; the index names are looked up in the linked register and given to
    // the select and details buttons.
    virtual void Create(CWnd* pDlg, int nIDC, CReg* pReg, DWORD dwStyle, const CFieldValArray* pPreset,
                        DWORD dwDialogFlags, LPCTSTR pszPlaceholder, LPCTSTR pszListIndex, LPCTSTR pszPreferredIndex);
    // The frame: the select button to the last of the small buttons, 2 pixels out.
    virtual void Layout();
    // The first exchange subclasses the buttons and sets their tips; saving gives the entry.
    virtual void DDX_Ref(CDataExchange* pDX, int nIDC, int& nEntry, LPCTSTR pszName);
    virtual void UpdateButtonStates();
    // Added to the captions of the details and new dialogs; empty in the base.
    virtual CString GetDetailsCaptionSuffix() { return CString(); }
    virtual CString GetNewCaptionSuffix() { return CString(); }

    void SetTipSuffix(LPCTSTR pszSuffix);
    // The tip of one of the group's buttons by its control id; empty for another control.
    CString GetTipText(UINT nID) const;
    // Gives the buttons' windows back, so that the dialog can make its controls again.
    void Unsubclass();
    // The frame and the connector curves to the connected groups.
    void Paint(CDC* pDC);
    void Connect(CRefCtrls* pOther, ELinkStyle style);
    // Every live group with a window that shows the record is shown afresh.
    static void RefreshGroupsShowing(CReg* pReg, int nEntry);
    static const std::vector<CRefCtrls*>& GetLiveGroups();

    // ---- The buttons' actions ------------------------------------------------------------------
    // Opens the popup list (initial key 0 for none); with the popup position flag a click
    // opens it at the mouse and a key at the button's centre.
    void OpenPopup(UINT nInitialKey, BOOL bByKey, BOOL bShift);
    void OnPopupChosen(int nEntry);
    void OnPopupClosed();
    void OnClear();
    void OnDetails();
    void OnNew();
    // The request for a record's dialog: its caption with the group's suffix, title-cased.
    CEntDlgRequest MakeDlgRequest(CEnt* pEnt, CString caption, const CString& suffix) const;
    // The index the popup lists: the preferred one unless SHIFT is held, else the list index.
    CRegIndex* GetShownIndex(BOOL bShift) const;
    // Whether the index holds a record that may be chosen.
    BOOL HasChoosableEnt(const CRegIndex* pIndex) const;
    // The curve to a connected group: start, two control points and end.
    void GetConnectorPoints(const CRect& other, ELinkStyle style, POINT points[4]) const;

    // ---- Members ---------------------------------------------------------------------------------
    CString m_strPlaceholder;
    CRefSelectButton m_select;
    CRefClearButton m_clear;
    CRefDetailsButton m_details;
    CRefNewButton m_new;
    CRect m_rectGroup;
    CArray<CRefCtrls*, CRefCtrls*> m_connected;
    CArray<ELinkStyle, ELinkStyle> m_linkStyles;
    CDWordArray m_excluded;  // entries that may not be chosen
    CReg* m_pReg = nullptr;
    int m_nEntry = ENTRY_NONE;
    DWORD m_dwStyle = 0;
    DWORD m_dwDialogFlags = 0;
    const CFieldValArray* m_pPreset = nullptr;
    DWORD m_dwPresetFlags = 0;  // a new record's preset flags (a contact's roles)
    BOOL m_bSuppressNotifications = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bUserChanged = FALSE;
    CString m_strSelectTipPrefix;
    CString m_strTipSuffix;
    int m_nDefaultEntry = ENTRY_NONE;
    BOOL m_bPopupAtMouse = FALSE;
    HWND m_hPopup = nullptr;  // the popup list while it is open
    CWnd* m_pDlg = nullptr;
    int m_nIDC = 0;
    // The name given to the first exchange (for the messages) and the tips made from it.
    CString m_strName;
    CString m_tips[4];  // select, clear, details, new
};
