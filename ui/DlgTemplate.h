// A dialog template held in memory: loaded from a dialog resource with every control's
// rectangle in pixels, searched by control id, and used to create single controls on other
// windows (run-time dialogs copy controls of a prototype dialog this way).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CWnd;

class CDlgTemplate {
public:
    class CControlTemplate {
    public:
        CString m_strClass;
        CString m_strText;
        DWORD m_dwStyle = 0;
        DWORD m_dwExStyle = 0;
        UINT m_nID = 0;
        CRect m_rect;  // pixels, in the dialog's client area
    };

    CDlgTemplate();

    // Replaces the contents by the dialog resource's; FALSE (contents emptied) when there is
    // no such dialog. Only dialog resources (type 5) exist.
    BOOL LoadFromResource(CWnd* pParent, UINT nIDResource, void* hModule = nullptr, int nType = 5);
    void RemoveAll();

    int GetControlCount() const { return int(m_controls.size()); }
    // -1 when absent.
    int FindControlIndex(UINT nID) const;
    // An index out of range raises the invalid-argument exception.
    const CControlTemplate& GetControl(int nIndex) const;
    // Creates the control on the parent (at its rectangle, moved by the offset) with the
    // control's font set to the parent's; the new window, or null.
    HWND CreateControl(int nIndex, CWnd* pParent, CPoint offset = CPoint(0, 0), UINT nNewID = 0) const;

    // Header.
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CRect m_rect;  // pixels
    int m_nMenuOrdinal = -1;
    int m_nClassOrdinal = -1;
    int m_nCaptionOrdinal = -1;
    CString m_strMenu;
    CString m_strClass;
    CString m_strCaption;
    int m_nFontSize = 0;
    int m_nFontWeight = 0;
    BOOL m_bFontItalic = FALSE;
    CString m_strFontFace;

private:
    std::vector<std::unique_ptr<CControlTemplate>> m_controls;
};
