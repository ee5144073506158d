// The details pane of the result dialogs: a read-only, scrollable window that shows a tabbed
// text (paragraphs whose cells line up in columns, bold labels and headings, rules) within
// margins, in the record lists' colours.
#pragma once

#include "platform/window/Wnd.h"

#include "population/PopTabbedText.h"

#include <vector>

class CDC;
class CFont;

class CPopTabbedTextWnd : public CWnd {
    DECLARE_DYNCREATE(CPopTabbedTextWnd)
public:
    CPopTabbedTextWnd();
    ~CPopTabbedTextWnd() override;

    // Takes every line of the text (which is left empty) and, with bRedraw, lays out and
    // redraws.
    void SetText(CPopTabbedText& text, BOOL bRedraw = TRUE);
    const CPopTabbedText& GetText() const { return m_text; }
    void SetMargins(int left, int top, int right, int bottom, BOOL bRelayout = TRUE);
    void RecalcLayout();

    // The size of the whole text (valid once laid out) and the scroll positions.
    CSize GetExtent() const { return m_extent; }
    CPoint GetScrollPosition() const { return CPoint(m_nScrollX, m_nScrollY); }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct CParaLayout {
        std::vector<int> m_columnWidths;
        std::vector<int> m_lineHeights;
        int m_nWidth = 0;
        int m_nHeight = 0;
    };
    void Measure(CDC* pDC);
    void Draw(CDC* pDC, CPoint origin);
    int ScrollBy(int nBar, UINT nSBCode, int nPage, int nLine);

    int m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom;
    BOOL m_bFixedRightMargin = TRUE;
    BOOL m_bFixedBottomMargin = FALSE;
    CPopTabbedText m_text;
    std::vector<CParaLayout> m_layout;
    CFont* m_pFont;
    CFont* m_pBoldFont;
    int m_cyFont = 1, m_cxAvgChar = 1;
    CRect m_rectText;  // where the text is drawn, in client coordinates
    int m_cxClient = 0, m_cyClient = 0;
    BOOL m_bMeasured = FALSE;
    CSize m_extent{0, 0};
    int m_nScrollX = 0, m_nScrollY = 0;
    BOOL m_bInLayout = FALSE;
    BOOL m_bNoText = TRUE;
};
