// The controls, with their logic, that edit one frame: a built-in frame by name or every
// field of a customised one (nine lines, sides, pads, four corners), with a live preview
// drawn in a band round the host's controls. Not a window: the box sheet's Border page and
// the page border of a form's properties embed one and forward their exchange, notifications
// and painting to it.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "ui/controls/ColourButton.h"
#include "ui/controls/MyListBox.h"

#include "forms/Frame.h"

class CDataExchange;
class CDC;
class CWnd;

class CFrameCtrls {
public:
    explicit CFrameCtrls(CWnd* pHost) : m_pHost(pHost)
    {
        m_tiling.m_bOwnsItems = TRUE;  // items with pictures
        m_position.m_bOwnsItems = TRUE;
    }

    // The host's exchange with its frame: loading copies it into the working frame, saving
    // reads the controls first and copies the working frame back.
    void DoDataExchange(CDataExchange* pDX, CFrame& frame);
    // Once the host's controls exist: standard mode when the working frame is a built-in one.
    void Init();
    // A control's notification (WM_COMMAND); TRUE when it was one of the frame's.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The preview area, in the host's client coordinates.
    void SetPreviewRect(const RECT& rect);
    // Init with the preview over the host's whole client area (the hosts' pages and dialogs).
    void InitOverHost();
    void Paint(CDC* pDC);
    // The host's WM_PAINT: the preview.
    void PaintHost();

    const CFrame& GetFrame() const { return m_frame; }
    int GetCurrentLine() const { return m_nLine; }
    int GetCurrentCorner() const { return m_nCorner; }  // a gravity: 6, 5, 8 or 7
    const CString& GetStandardName() const { return m_strStandard; }
    int GetBandThickness() const { return m_nBand; }
    const CRect& GetPreviewRect() const { return m_rectPreview; }

private:
    CWnd* Item(int id) const;
    void ChooseStandard(const CString& name);
    void ShowLine();
    void ShowSides();
    void ShowCorner();
    void ShowSeparately();
    void ReadLine();
    void ReadSides();
    void ReadCorner();
    void UpdateEnabled();
    void RedrawPreview();
    BOOL CornersDiffer() const;
    void CopyNorthWestToOthers();
    CString GetText(int id) const;
    void SetText(int id, const CString& text);
    BOOL IsChecked(int id) const;
    void SetChecked(int id, BOOL bCheck);
    void Enable(int id, BOOL bEnable);

    CWnd* m_pHost;
    CFrame m_frame;
    int m_nLine = 0;
    int m_nCorner = gravNorthWest;
    CString m_strStandard;
    int m_nBusy = 1;  // filled by the program until Init
    CRect m_rectPreview;
    int m_nBand = -1;
    CColourButton m_lineColour;
    CColourButton m_cornerColour;
    CMyComboBox m_tiling;    // "Tiling:", each choice with its picture
    CMyComboBox m_position;  // "Pos:", each corner with its compass picture
};
