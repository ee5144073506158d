// The system's common dialogs: files (open and save), folders, colours, fonts, printing and
// page set-up. Each is set up through its classic structure (m_ofn, m_cc, m_cf, m_pd, m_psd)
// or the constructor, shown modally by DoModal (IDOK or IDCANCEL), and read afterwards.
// Tests work the dialogs through the driver hook of DialogDriver.h; offscreen without such a
// hook a dialog ends at once as cancelled, since nobody could answer it.
#pragma once

#include "platform/base/CollectionHelpers.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class CDC;

// Base of the common dialogs. They are not windows of their own; m_pParentWnd (else the
// active or main window) owns them while they are shown.
class CCommonDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr) : m_pParentWnd(pParentWnd) {}
    virtual INT_PTR DoModal() = 0;
    CWnd* m_pParentWnd;
};

// ---- Files --------------------------------------------------------------------------------

constexpr DWORD OFN_READONLY = 0x00000001, OFN_OVERWRITEPROMPT = 0x00000002, OFN_HIDEREADONLY = 0x00000004,
                OFN_NOCHANGEDIR = 0x00000008, OFN_SHOWHELP = 0x00000010, OFN_ENABLEHOOK = 0x00000020,
                OFN_NOVALIDATE = 0x00000100, OFN_ALLOWMULTISELECT = 0x00000200, OFN_EXTENSIONDIFFERENT = 0x00000400,
                OFN_PATHMUSTEXIST = 0x00000800, OFN_FILEMUSTEXIST = 0x00001000, OFN_CREATEPROMPT = 0x00002000,
                OFN_SHAREAWARE = 0x00004000, OFN_NOREADONLYRETURN = 0x00008000, OFN_NOTESTFILECREATE = 0x00010000,
                OFN_NONETWORKBUTTON = 0x00020000, OFN_EXPLORER = 0x00080000, OFN_NODEREFERENCELINKS = 0x00100000,
                OFN_LONGNAMES = 0x00200000, OFN_ENABLESIZING = 0x00800000, OFN_DONTADDTORECENT = 0x02000000,
                OFN_FORCESHOWHIDDEN = 0x10000000;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCTSTR lpstrFilter;  // pairs of description and patterns, each ending in a zero
                          // byte, the list ending in an extra zero byte
    LPTSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // from 1; out: the filter chosen
    LPTSTR lpstrFile;    // in: the suggested name; out: the chosen path (multiple
                         // choice: folder, then the names, each ending in a zero byte)
    DWORD nMaxFile;
    LPTSTR lpstrFileTitle;  // out: the chosen name without its folder (when given)
    DWORD nMaxFileTitle;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCTSTR lpstrDefExt;  // without the dot
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter in the class library's form: "Text files (*.txt)|*.txt|All files|*.*||";
    // several patterns of one entry are separated by ";".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Shows the dialog until the user cancels or chooses names that pass the checks the
    // flags ask for (file or folder must exist, overwrite or create prompts, read-only
    // files refused); a refused choice is explained in a message box and the dialog shown
    // again.
    INT_PTR DoModal() override;

    OPENFILENAME& GetOFN() { return m_ofn; }
    const OPENFILENAME& GetOFN() const { return m_ofn; }
    CString GetPathName() const;    // the (first) chosen path
    CString GetFileName() const;    // its name with extension
    CString GetFileExt() const;     // its extension without the dot
    CString GetFileTitle() const;   // its name without extension
    CString GetFolderPath() const;  // the chosen file's folder (a folder picker: the folder)
    // While the dialog is up: the file or folder under the cursor.
    CString GetCurrentItem() const { return m_strCurrent; }
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple choice: the chosen paths one by one.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    void SetDefExt(LPCTSTR lpszExt);
    // The text of the OK button (IDOK) or of the name label; other ids are ignored.
    void SetControlText(int nID, LPCTSTR lpszText);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    // Called with the chosen names before the dialog closes: TRUE refuses them and shows the
    // dialog again (the override explains why).
    virtual BOOL OnFileNameOK();
    // Called while the dialog is up: the folder shown, the name under the cursor and the
    // filter changed.
    virtual void OnFolderChange();
    virtual void OnFileNameChange();
    virtual void OnTypeChange();
    virtual void OnInitDone();

protected:
    std::vector<CString> m_paths;  // the chosen paths
    char m_szFileName[4096];
    BOOL m_bPickFolders = FALSE;

private:
    friend struct FileDialogAccess;
    std::string m_strFilter;  // the filter with zero bytes, m_ofn.lpstrFilter points here
    CString m_strDefExt;
    CString m_strOkText;
    CString m_strNameLabel;
    CString m_strCurrent;  // while shown: the item under the cursor (OnFileNameChange)
    char m_szFileTitle[256];
};

// Chooses a folder. GetPathName/GetFolderPath give it after IDOK.
class CFolderPickerDialog : public CFileDialog {
    DECLARE_DYNAMIC(CFolderPickerDialog)
public:
    explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr,
                                 DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    INT_PTR DoModal() override;
};

// ---- Colours ------------------------------------------------------------------------------

constexpr DWORD CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4, CC_SHOWHELP = 0x8, CC_ENABLEHOOK = 0x10,
                CC_SOLIDCOLOR = 0x80, CC_ANYCOLOR = 0x100;

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours, kept when the user changes them
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    // The custom colours come from m_cc.lpCustColors and go back there when the dialog
    // closes (whichever way it closes, as the user made them in it).
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr)
    {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
    }
    // The program-wide 16 custom colours that new dialogs start with (all white at first).
    static COLORREF* GetSavedCustomColors();
    CHOOSECOLOR m_cc;
};

// ---- Fonts --------------------------------------------------------------------------------

constexpr DWORD CF_SCREENFONTS = 0x1, CF_PRINTERFONTS = 0x2, CF_BOTH = 0x3, CF_SHOWHELP = 0x4, CF_ENABLEHOOK = 0x8,
                CF_INITTOLOGFONTSTRUCT = 0x40, CF_USESTYLE = 0x80, CF_EFFECTS = 0x100, CF_APPLY = 0x200,
                CF_ANSIONLY = 0x400, CF_SCRIPTSONLY = CF_ANSIONLY, CF_NOVECTORFONTS = 0x800, CF_NOSIMULATIONS = 0x1000,
                CF_LIMITSIZE = 0x2000, CF_FIXEDPITCHONLY = 0x4000, CF_WYSIWYG = 0x8000, CF_FORCEFONTEXIST = 0x10000,
                CF_SCALABLEONLY = 0x20000, CF_TTONLY = 0x40000, CF_NOFACESEL = 0x80000, CF_NOSTYLESEL = 0x100000,
                CF_NOSIZESEL = 0x200000, CF_SELECTSCRIPT = 0x400000, CF_NOSCRIPTSEL = 0x800000,
                CF_NOVERTFONTS = 0x1000000;

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONT* lpLogFont;
    int iPointSize;  // out: tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
    HINSTANCE hInstance;
    LPTSTR lpszStyle;
    WORD nFontType;
    int nSizeMin;  // points, with CF_LIMITSIZE
    int nSizeMax;
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // The chosen font is written into m_lf and into the LOGFONT given here (m_cf.lpLogFont).
    explicit CFontDialog(LOGFONT* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    CFontDialog(const CFontDialog&) = delete;
    CFontDialog& operator=(const CFontDialog&) = delete;
    INT_PTR DoModal() override;

    void GetCurrentFont(LOGFONT* lplf) const { *lplf = m_lf; }
    CString GetFaceName() const;
    int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return int(m_lf.lfWeight); }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;
};

// ---- Printing -----------------------------------------------------------------------------

constexpr DWORD PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8,
                PD_COLLATE = 0x10, PD_PRINTTOFILE = 0x20, PD_PRINTSETUP = 0x40, PD_NOWARNING = 0x80,
                PD_RETURNDC = 0x100, PD_RETURNIC = 0x200, PD_RETURNDEFAULT = 0x400, PD_SHOWHELP = 0x800,
                PD_USEDEVMODECOPIES = 0x40000, PD_USEDEVMODECOPIESANDCOLLATE = 0x40000, PD_DISABLEPRINTTOFILE = 0x80000,
                PD_HIDEPRINTTOFILE = 0x100000, PD_CURRENTPAGE = 0x400000, PD_NOCURRENTPAGE = 0x800000;

// The printer chosen is kept as its name and its checked settings (Printing.h) rather than
// in movable memory blocks.
struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;  // with PD_RETURNDC: a printer context the caller deletes
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    // The default printer and its default settings, without a dialog. FALSE when there is
    // no printer at all.
    BOOL GetDefaults();
    // Starts the dialog on a printer and its settings (checked; unusable settings give the
    // printer's defaults). FALSE for an unknown printer.
    BOOL SetPrinter(LPCTSTR lpszDevice, const DEVMODE* pDevMode = nullptr);

    CString GetDeviceName() const { return m_strDevice; }
    CString GetDriverName() const { return m_strDriver; }
    CString GetPortName() const { return m_strPort; }
    const DEVMODE* GetDevMode() const { return m_bHaveDevice ? &m_devMode : nullptr; }
    int GetCopies() const;
    BOOL GetPrintCollate() const;
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // A printer context for the chosen printer and settings; the caller deletes it.
    HDC CreatePrinterDC();

    PRINTDLG m_pd;

private:
    friend struct PrintDialogAccess;
    BOOL m_bPrintSetupOnly;
    BOOL m_bHaveDevice = FALSE;
    CString m_strDevice, m_strDriver, m_strPort;
    DEVMODE m_devMode{};
};

constexpr DWORD PSD_DEFAULTMINMARGINS = 0x0, PSD_INWININIINTLMEASURE = 0x0, PSD_MINMARGINS = 0x1, PSD_MARGINS = 0x2,
                PSD_INTHOUSANDTHSOFINCHES = 0x4, PSD_INHUNDREDTHSOFMILLIMETERS = 0x8, PSD_DISABLEMARGINS = 0x10,
                PSD_DISABLEPRINTER = 0x20, PSD_NOWARNING = 0x80, PSD_DISABLEORIENTATION = 0x100,
                PSD_RETURNDEFAULT = 0x400, PSD_DISABLEPAPER = 0x200, PSD_SHOWHELP = 0x800;

struct PAGESETUPDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    DWORD Flags;
    POINT ptPaperSize;  // out, in the units the flags name (hundredths of a millimetre
                        // unless PSD_INTHOUSANDTHSOFINCHES)
    RECT rtMinMargin;
    RECT rtMargin;  // in with PSD_MARGINS, and out
};

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    BOOL SetPrinter(LPCTSTR lpszDevice, const DEVMODE* pDevMode = nullptr);
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CString GetDeviceName() const { return m_strDevice; }
    const DEVMODE* GetDevMode() const { return m_bHaveDevice ? &m_devMode : nullptr; }
    HDC CreatePrinterDC();

    PAGESETUPDLG m_psd;

private:
    BOOL m_bHaveDevice = FALSE;
    CString m_strDevice;
    DEVMODE m_devMode{};
};

// The printer's settings dialog that DocumentProperties(DM_IN_PROMPT) shows: paper,
// orientation and copies of the printer's settings, edited in place; TRUE for OK.
BOOL AfxEditPrinterSettings(HWND hParent, LPCTSTR lpszDevice, DEVMODE* pDevMode);
