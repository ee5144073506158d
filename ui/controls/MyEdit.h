// The toolkit's edit box (own colours, drag and drop of its text, inline word completion, a
// context menu from derived classes, a multi-line editor on double click, change notices for
// texts set by code), a file-name edit that keeps a picture preview up to date, thin static
// and spin subclasses, and two dialog mixins: an icon in a control, and grey edit boxes.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "ui/DragDropHelper.h"

class CAutocompleteData;
class CBrush;
class CImageWnd;
class CMyMenu;

class CMyEdit : public CEdit, public CDragDropHelper {
    DECLARE_DYNCREATE(CMyEdit)
public:
    CMyEdit();
    ~CMyEdit() override;

    // Own colours; each returns the colour it replaced.
    COLORREF SetBackgroundColour(COLORREF colour);
    COLORREF SetTextColour(COLORREF colour);
    COLORREF GetBackgroundColour() const { return m_crBackground; }
    COLORREF GetTextColour() const { return m_crText; }
    // The words the edit completes from (and collects when it loses the focus).
    void SetWordList(CAutocompleteData* pWordList, BOOL bCollectOnLeave);
    BOOL GetText(CString* pText) const;
    // TRUE when something is selected; each part optional.
    BOOL GetSelection(CString* pSelected, CString* pBefore, CString* pAfter, int* pStart, int* pEnd) const;
    BOOL IsCompletionShown() const { return m_bCompletionShown; }

    // ---- What derived edits supply ----
    // Before a drop or paste goes in.
    virtual void OnBeforeInsert(BOOL bHadSelection);
    // The right-click menu, filled into the given one; null: none.
    virtual CMyMenu* GetContextMenu(CMyMenu& menu, UINT nFlags);
    virtual CWnd* GetNotifyWnd();

    // ---- Drag and drop of the text ----
    BOOL AcceptsDrops() override;
    BOOL HasData() override;
    BOOL PutData(CDragData& data) override;
    BOOL CanAccept(const CDragData& data) override;
    BOOL Insert(const CDragData& data, CPoint point, DWORD dwEffect) override;
    DWORD GetAllowedEffects() override;
    void DeleteMovedData() override;
    // Replaces the selection with the text; without text and selection the text is emptied.
    void InsertText(const CString* pText);

    BOOL m_bNotifyOnSetText = FALSE;
    BOOL m_bOwnColours = FALSE;
    BOOL m_bNoSelectionOnFocus = FALSE;
    CAutocompleteData* m_pWordList2 = nullptr;
    LPCTSTR m_lpszEditorTitle = nullptr;  // set: a double click opens the multi-line editor
    BOOL m_bDeleteOnDestroy = FALSE;

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    BOOL OnChange();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    // Runs on every change before the completion (the preview edit updates its picture).
    virtual void OnTextChanged() {}
    CAutocompleteData* GetCompletionSource() const;
    void CompleteWord();
    // Removes the suggested text without completing again.
    void DropSuggestion();

    BOOL m_bOwnsBrush = FALSE;
    CBrush* m_pBrush = nullptr;
    COLORREF m_crBackground;
    COLORREF m_crText;
    BOOL m_bCompleting = FALSE;
    BOOL m_bKeyConsumed = FALSE;
    BOOL m_bSuppressCompletion = FALSE;
    BOOL m_bCompletionShown = FALSE;
    CAutocompleteData* m_pWordList = nullptr;
    BOOL m_bCollectOnLeave = FALSE;
    BOOL m_bDragPending = FALSE;
    CPoint m_ptDragStart;

    DECLARE_MESSAGE_MAP()
};

// A file-name edit whose picture preview follows its text.
class CMyEditWithImagePreview : public CMyEdit {
    DECLARE_DYNCREATE(CMyEditWithImagePreview)
public:
    // Shows the file in the preview when something changed (or when forced).
    void UpdatePreview(BOOL bForce);

    CImageWnd* m_pPreview = nullptr;
    double m_dScale = 1.0;
    COLORREF m_crPreviewBackground = 0xFF000000;
    BOOL m_bOption = FALSE;

protected:
    void OnTextChanged() override { UpdatePreview(FALSE); }
    CString m_strLastName;
    COLORREF m_crLastColour = COLORREF(-1);
    double m_dLastScale = -1.0;
    BOOL m_bLastOption = FALSE;
};

class CMyStatic : public CStatic {
    DECLARE_DYNCREATE(CMyStatic)
public:
    BOOL m_bDeleteOnDestroy = FALSE;

protected:
    void PostNcDestroy() override;
};

class CMySpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNCREATE(CMySpinButtonCtrl)
public:
    BOOL m_bDeleteOnDestroy = FALSE;

protected:
    void PostNcDestroy() override;
};

// An icon shown in a dialog control; the dialog base shows it while initialising.
class CIconControlMixin {
public:
    virtual ~CIconControlMixin();
    // A program icon by its resource id (its low 16 bits).
    void SetIcon(int nControlId, UINT nIconId);
    // An icon of a module as it stands; a null module with IDI_* gives a system icon.
    void SetIconFromModule(int nControlId, HINSTANCE hModule, UINT_PTR nIconId);
    void ShowIcon();

    int m_nIconControlId = 0;
    HICON m_hIcon = nullptr;
    HINSTANCE m_hIconModule = nullptr;
    UINT_PTR m_nIconId = 0;
    CWnd* m_pIconDialog = nullptr;
};

// Chosen edit boxes of a dialog with the button-face background.
class CGreyEditControlsMixin {
public:
    virtual ~CGreyEditControlsMixin() = default;
    // For an edit (or message box) control of the list: the colours set and the brush; null
    // for every other control (the default colouring applies).
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual void AdjustGreyColours(int nControlId, COLORREF& crText, COLORREF& crBackground, CBrush*& pBrush);

    CUIntArray m_greyEditIds;
};
