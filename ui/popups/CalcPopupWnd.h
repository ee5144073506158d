// The calculator that drops down under a button: four functions, percent, a display and 20
// buttons drawn by the popup itself. Its result goes to the button that opened it through
// the popup protocol (accepted: the result as a double in the two message parameters).
// The currency popup is the same calculator started from an amount.
#pragma once

#include "platform/base/Object.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/Currency.h"

#include "ui/PopupWnd.h"

#include <memory>
#include <vector>

// The command of a calculator button.
enum ECalcCommand : int {
    calcNone = 0,
    calcMultiply = 1,
    calcAdd = 2,
    calcSubtract = 3,
    calcDivide = 4,
    calcPercent = 5,
    calcEquals = 6,
    calcClear = 7,
    calcClearEntry = 8,
    calcDigit0 = 9,  // to calcDigit9 = 18: the digit is the code less 9
    calcDigit9 = 18,
    calcPoint = 19,
    calcBackspace = 20,
    calcAccept = 100,
};

class CCalcBtn : public CObject {
public:
    enum : DWORD { flagPressed = 1, flagNewRow = 2 };

    CFont* m_pFont = nullptr;
    COLORREF m_crText = 0;
    CString m_strCaption;
    CString m_strKeys;  // typed characters that press it, lower case
    UINT m_nVirtKey = 0;
    int m_nSpan = 1;  // in button widths
    CRect m_rect;
    DWORD m_dwFlags = 0;
    int m_nCommand = calcNone;
};

// A double travels in the two message parameters as its low and high 32 bits.
void PackCalcResult(double value, WPARAM& wParam, LPARAM& lParam);
double UnpackCalcResult(WPARAM wParam, LPARAM lParam);

class CCalcPopupWnd : public CPopupWnd {
    DECLARE_DYNAMIC(CCalcPopupWnd)
public:
    enum : DWORD { stateHeld = 1, stateCreateFailed = 4, stateError = 8 };
    // Digits before the point that the calculator keeps.
    static constexpr int MAX_INTEGER_DIGITS = 13;

    CCalcPopupWnd();
    ~CCalcPopupWnd() override;

    // Builds the calculator for the owner button, below the anchor (above it when there is
    // no room), and shows it. FALSE when the window cannot be made; the caller then deletes
    // the object.
    BOOL Open(POINT ptBelow, POINT ptAbove, CWnd* pOwner, double dStart);

    // The text the display shows: "Error " after an error, "0." when empty, else the number
    // with its point.
    CString GetShownText() const;
    CString GetDisplayText() const { return m_strDisplay; }
    double GetAccumulator() const { return m_dAccumulator; }
    BOOL IsError() const { return (m_dwState & stateError) != 0; }
    int GetDecimalPlaces() const { return m_nDecimalPlaces; }
    int GetDisplayDigits() const { return m_nDisplayDigits; }
    int GetButtonCount() const { return int(m_buttons.size()); }
    const CCalcBtn& GetButton(int i) const { return *m_buttons[size_t(i)]; }
    int FindButton(int nCommand) const;
    CRect GetDisplayRect() const { return m_rectDisplay; }
    // Where the button's caption is centred.
    static CRect GetCaptionRect(const CCalcBtn& btn);

    // Runs a command as its button would.
    void RunCommand(int nCommand);
    // Presses the button: drawn pressed, its command run, drawn up.
    void PressButton(int nIndex);

    void OnPopupAccept() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();

protected:
    virtual void CreateButtons(CWnd* pOwner);
    virtual void CreateDisplayFont(CWnd* pOwner);
    virtual void Paint(CDC* pDC);

    void ClearAll();
    void ShowAccumulator();
    void EnterDigit(int nDigit);
    void EnterPoint();
    void Backspace();
    void ApplyOperation(int nCommand);
    void DrawButton(CDC* pDC, const CCalcBtn& btn);
    void DrawDisplay(CDC* pDC);
    int ButtonAt(CPoint point) const;
    void SetPressed(int nIndex, BOOL bPressed);

    DECLARE_MESSAGE_MAP()

    HWND m_hOwnerButton = nullptr;
    DWORD m_dwState = 0;
    double m_dAccumulator = 0;
    int m_nPending = calcNone;
    BOOL m_bNewEntry = FALSE;
    int m_nDecimalPlaces = 15;
    int m_nDisplayDigits = 0;
    CRect m_rectDisplay;
    CString m_strDisplay;
    CFont m_buttonFont;
    CFont m_displayFont;
    int m_cxButton = 0;
    int m_cyButton = 0;
    int m_nMarginTop = 4;
    int m_nMarginLeft = 4;
    int m_nGapY = 1;
    int m_nGapX = 1;
    int m_nHeld = -1;
    std::vector<std::unique_ptr<CCalcBtn>> m_buttons;
};

// The calculator started from an amount (0 when the amount is not set).
class CCurrencyPopupWnd : public CCalcPopupWnd {
    DECLARE_DYNAMIC(CCurrencyPopupWnd)
public:
    BOOL Open(POINT ptBelow, POINT ptAbove, CWnd* pOwner, const CCurrencyAmount& value);
};
