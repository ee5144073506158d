// The tag dialogs of a register: the 12 tag definitions (label, colour, shape) and the
// selection of tags for the match pattern, the active tags and the system tags to clear;
// and the tag symbol they show beside each tag. The dialogs work on copies; their callers
// store the results and mark the database changed.
#pragma once

#include "platform/window/Wnd.h"

#include "registers/RegTags.h"

#include "ui/MyDialog.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/MyListBox.h"

class CDC;
class CReg;

// The symbol filled in the colour without an outline: the rectangle, the ellipse inside it or
// a triangle with its apex at the middle of the top edge and its base along the bottom edge.
void DrawTagSymbol(CDC* pDC, const CRect& rect, COLORREF colour, BYTE shape);

// A tag's symbol over the button face.
class CRegTagWnd : public CWnd {
    DECLARE_DYNAMIC(CRegTagWnd)
public:
    BOOL Create(CWnd* pParent, const CRect& rect, UINT nID);
    void SetSymbol(COLORREF colour, BYTE shape);
    COLORREF GetColour() const { return m_colour; }
    BYTE GetShape() const { return m_shape; }

    void OnPaint();

private:
    COLORREF m_colour = 0;
    BYTE m_shape = rts_square;
    DECLARE_MESSAGE_MAP()
};

// A tag's colour button, which shows a chosen colour in its row's symbol at once.
class CRegTagDefsDlgColourButton : public CColourButton {
public:
    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
    CRegTagWnd* m_pPreview = nullptr;
};

class CRegTagDefsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRegTagDefsDlg)
public:
    explicit CRegTagDefsDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnShapeChange(UINT nID);

    CRegTagDefs m_defs;  // the working copy
    CRegTagDefsDlgColourButton m_colourButtons[REG_TAG_COUNT];
    CMyComboBox m_shapeCombos[REG_TAG_COUNT];
    CRegTagWnd m_previews[REG_TAG_COUNT];

private:
    void CreatePreviews();
    // The row's shape as its combo shows it: none counts as a square, past the last as a
    // triangle.
    BYTE ShapeOfRow(int k);

    DECLARE_MESSAGE_MAP()
};

class CRegTagSelectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRegTagSelectDlg)
public:
    // nIDTemplate: the match pattern, the import's match pattern, the active tags or the
    // system tags to clear (of all records or of one list).
    CRegTagSelectDlg(CWnd* pParent, UINT nIDTemplate);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRegTagDefs m_defs;
    DWORD m_dwSelected = 0;
    int m_nMode = 1;          // 0 every selected tag, 1 any one of them (where the template asks)
    CString m_strPrompt;      // the text of the import's prompt, where the template has one
    DWORD m_dwAvailable = 0;  // the tags of the template's check boxes
    CRegTagWnd m_previews[REG_TAG_COUNT];
};

// Edits the register's tag definitions; on OK with a change stores them and marks the
// database changed. TRUE when they changed.
BOOL EditRegTagDefs(CReg& reg, CWnd* pParent);
// Lets the user choose the active tags (user tags only); on OK with a change marks the
// database changed. TRUE on OK.
BOOL ChooseRegActiveTags(CReg& reg, DWORD& dwActive, CWnd* pParent);

// Makes the active-tags dialog the one documents ask when the user wants other tags.
void InstallRegTagDialogs();
