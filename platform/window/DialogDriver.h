// Driving the system's dialogs (message boxes and common dialogs) from tests.
//
// While a driver hook is installed, every such dialog, once it is up and waiting for the
// user, is handed to the hook through a CDialogDriver: the hook reads what the dialog shows
// and works it as a user would (types a name, picks a colour, ticks a box, presses a
// button). A dialog that the hook leaves open is cancelled, so a test never hangs.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <vector>

class CDialogDriver {
public:
    enum Kind { MessageBox, FileOpen, FileSave, Folder, Color, Font, Print, PageSetup, ToolBarCustomize };

    virtual ~CDialogDriver() = default;
    virtual Kind GetKind() const = 0;
    virtual CString GetTitle() const = 0;
    // Presses a button by its answer id: IDOK and IDCANCEL on every dialog, and the box's own
    // buttons (IDYES, IDNO, IDRETRY ...) on a message box. FALSE when there is no such button.
    virtual BOOL Click(int nID) = 0;
    // The window the dialog belongs to (null: none), and where the dialog is on the screen.
    virtual HWND GetOwner() const { return nullptr; }
    virtual BOOL GetWindowRect(RECT*) const { return FALSE; }
    // Whether the dialog keeps the other windows from input while it is up.
    virtual BOOL IsModal() const { return FALSE; }
    // A key pressed in the dialog as the user types it (where its focus is); FALSE when the
    // dialog takes no keys this way.
    virtual BOOL PressKey(UINT /*nVirtKey*/, BOOL /*bShift*/ = FALSE, BOOL /*bCtrl*/ = FALSE) { return FALSE; }

    // ---- Message boxes ----
    virtual CString GetText() const { return CString(); }
    virtual std::vector<int> GetButtons() const { return {}; }
    virtual int GetDefaultButton() const { return 0; }
    virtual UINT GetIcon() const { return 0; }  // MB_ICONERROR, MB_ICONQUESTION ... or 0
    virtual BOOL HasCheckBox() const { return FALSE; }
    virtual void SetCheck(BOOL) {}

    // ---- File and folder dialogs ----
    virtual CString GetFolder() const { return CString(); }
    virtual std::vector<CString> GetFilters() const { return {}; }  // as shown: "Text (*.txt)"
    virtual int GetFilterIndex() const { return -1; }               // from 0
    virtual void SelectFilter(int) {}
    virtual CString GetFileName() const { return CString(); }  // the name being typed
    virtual void SetFileName(LPCTSTR) {}                       // types a name or path
    virtual CString GetOkText() const { return CString(); }

    // ---- Colours and fonts ----
    virtual COLORREF GetColor() const { return 0; }
    virtual void SetColor(COLORREF) {}
    virtual COLORREF GetCustomColor(int) const { return 0; }
    virtual void SetCustomColor(int, COLORREF) {}
    virtual void GetFont(LOGFONT&) const {}
    virtual void SetFont(const LOGFONT&) {}

    // ---- Printing ----
    virtual CString GetPrinterName() const { return CString(); }
    virtual int GetCopies() const { return 0; }
    virtual void SetCopies(int) {}
    virtual void SetPageRange(int, int) {}              // from, to; 0, 0 for all pages
    virtual short GetOrientation() const { return 0; }  // DMORIENT_PORTRAIT or _LANDSCAPE
    virtual void SetOrientation(short) {}

    // ---- Tool-bar customisation ----
    // The captions of the two lists as shown; the available list starts with "Separator".
    // Click takes AFX_ID_CUSTOMIZE_* and IDCLOSE.
    virtual std::vector<CString> GetAvailableButtons() const { return {}; }
    virtual std::vector<CString> GetCurrentButtons() const { return {}; }
    // Selects a row (-1 for none: Add then appends); FALSE when there is no such row.
    virtual BOOL SelectAvailable(int) { return FALSE; }
    virtual BOOL SelectCurrent(int) { return FALSE; }

    // A picture of the dialog as it stands, for looking at its layout.
    virtual BOOL RenderToPng(LPCTSTR) const { return FALSE; }
};

// The buttons of the tool-bar customisation dialog.
constexpr int AFX_ID_CUSTOMIZE_ADD = 0x0501, AFX_ID_CUSTOMIZE_REMOVE = 0x0502, AFX_ID_CUSTOMIZE_MOVEUP = 0x0503,
              AFX_ID_CUSTOMIZE_MOVEDOWN = 0x0504, AFX_ID_CUSTOMIZE_RESET = 0x0505;

using AfxDialogDriverHook = std::function<void(CDialogDriver&)>;
// Returns the hook installed before.
AfxDialogDriverHook AfxSetDialogDriverHook(AfxDialogDriverHook hook);
