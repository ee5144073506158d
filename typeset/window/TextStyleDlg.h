// The dialog of one text style ("Text Style": face, point size 4 to 72, effects and colour,
// with a sample of the style as it is set),
// the list window of a database's text styles ("Configure Text Styles"), and the face-name
// combo box they use.
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/controls/ColourButton.h"

#include "typeset/TextStyle.h"

class CDataExchange;

// Fills the combo box once with the installed faces (fixed-pitch ones alone when asked) and
// exchanges the face name as text, so that a face the system lacks stays as it is.
void DDX_FaceNameCombo(CDataExchange* pDX, int nIDC, CString& face, BOOL bFixedPitchOnly);

// The dialog's object is its working copy; pDoc, the database whose style it is, when the
// caller knows it.
class CTextStyleDlg : public CRegDocConfigObjectDlg {
public:
    explicit CTextStyleDlg(CWnd* pParent = nullptr, CRegDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A change of face, size, effect or colour redraws the sample.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // The style as the controls show it now; a size out of range keeps the working copy's.
    CTextStyle GetShownStyle() const;

    CTextStyle m_style;  // the working copy
    CTextStyleFlagsCtrls m_ctrls;

protected:
    DECLARE_MESSAGE_MAP()
};

// The sample of the style: a line of text in it, centred in the rectangle on white and cut
// at the rectangle's edges (an automatic colour draws black).
void DrawTextStyleSample(CDC* pDC, const RECT& rect, const CTextStyle& style);

// Edits the style in the dialog under the caption; TRUE on OK (the style changed in place).
BOOL EditTextStyleInDialog(CTextStyle& style, CWnd* pParent, const CString& caption);

class CTextStylesDlg : public CRegDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CTextStylesDlg)
public:
    CTextStylesDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent);
};

// Makes the dialogs the text styles' editor and list window.
void InstallTextStyleWindows();
