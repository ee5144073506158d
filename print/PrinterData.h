// Printer data: a printer configuration turned into what a print job needs (a device
// context, the page in device units, one rectangle per label of a label sheet, the paper's
// names and the page cycle), shared through a cache with use counts; and the image-file
// output device that draws each page into a bitmap and writes it as a JPEG, PNG or BMP file.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/TempFile.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/Decimal.h"

#include <functional>
#include <memory>
#include <vector>

class CRegDoc;
class CPrinterConfig;

// Flags of CPrinterData::GetForConfig.
constexpr DWORD PRINTERDATA_FULL_PAGE = 1;  // the content is the whole page: margins ignored

// The program's PDF printer asks where to write when a job starts; the window share installs
// a file dialog. TRUE with the path, FALSE when the user cancelled (or nothing is installed).
using PdfOutputFileAsker = std::function<BOOL(const CString& docName, CString& path)>;
PdfOutputFileAsker SetPdfOutputFileAsker(PdfOutputFileAsker asker);

class CPrinterData : public CObject {
public:
    CPrinterData();
    ~CPrinterData() override;
    CPrinterData(const CPrinterData&) = delete;
    CPrinterData& operator=(const CPrinterData&) = delete;

    // The shared printer data of the configuration (on the document's label sheets; without a
    // document the paper is plain), made on first use; null with the reason in error. Every
    // successful call is matched by one Unregister.
    static CPrinterData* GetForConfig(const CRegDoc* pDoc, const CPrinterConfig& config, DWORD flags, CString& error);
    static void Unregister(CPrinterData* pData);
    // After a change of the system's printers: drops the cached objects nobody uses.
    static void PurgeIdle();
    // Users of a cached object (0 for one not cached); the number of cached objects.
    static int GetUseCount(const CPrinterData* pData);
    static int GetCacheSize();

    // Sets the object up for a printer; the error text, empty on success.
    CString InitForPrinter(const CRegDoc* pDoc, const CPrinterConfig& config, DWORD flags);
    // Sets the object up as an image-file device (FILEKIND_JPEG, _PNG or _BMP of
    // foundation/FileKinds.h) sized after the reference printer: preset 0
    // to 4 fit within 640 x 480 ... 1600 x 1200 pixels, 6 to 9 at 150, 300, 600, 1200 dots per
    // inch, any other at 75; margin in pixels; the error text, empty on success.
    CString InitForImageFile(const CPrinterData& reference, LPCTSTR path, int imageFormat, int sizePreset,
                             int marginPixels, BOOL drawPaperEdge, COLORREF background);

    // The context as a fresh one has it: the stock black pen, white brush and system font, black
    // text on an opaque white background, text at the top left, the copy mix, device units and
    // no clipping. The context is held between jobs, and each starts from here.
    void ResetDeviceState();

    // The page cycle. A document printed into files (the PDF printer's, the page pictures) is
    // written beside them and takes their places at EndDoc; until then, and after AbortDoc,
    // the files of an earlier job stay as they were. A document that cannot start or end, or
    // a page file that cannot be written, stops the job: the call answers FALSE and
    // GetLastError says why (the file and the system's reason).
    BOOL StartDoc(LPCTSTR docName);
    BOOL StartPage();
    BOOL EndPage();
    BOOL EndDoc();
    void AbortDoc();
    void SetAbortProc(ABORTPROC proc);
    // Image output: the text added to the page files' names; the page number starts again.
    void SetOutputTitle(LPCTSTR title);
    // The PDF printer's file for the next job, instead of asking.
    void SetOutputFile(const CString& path) { m_strPdfOutput = path; }
    // The last failure of the page cycle ("cannot write '%s'" and the reason, or the reason a
    // file could not be started or ended), empty when there was none or none is known;
    // TRUE when the user declined to name the PDF printer's file.
    const CString& GetLastError() const { return m_strLastError; }
    BOOL WasStartCancelled() const { return m_bStartCancelled; }
    // Image output: the file name of page n (0: without a number).
    CString GetPageFileName(int n) const;

    BOOL IsImageOutput() const { return m_bImageOutput; }
    int GetLabelsPerSheet() const { return int(m_contentRects.size()); }
    CDC* GetDC() { return &m_dc; }

    BOOL m_bImageOutput = FALSE;
    CString m_strDriver, m_strDevice, m_strPort;
    CDCWithPPIOverride m_dc;
    CString m_strPaperSource, m_strPaperSize, m_strPaperType;
    int m_nResX = 0, m_nResY = 0;
    int m_nColourBits = 0;
    CRect m_pageRect;  // the whole paper, from the origin of the printable area
    CDecimal m_paperWidth, m_paperHeight;
    CRect m_contentRect;
    CDecimal m_contentWidth, m_contentHeight;
    CDecimal m_gapLeft, m_gapTop, m_gapRight, m_gapBottom;  // effective unprintable gaps
    CRect m_reportedPaperRect;
    CDecimal m_reportedGapLeft, m_reportedGapTop, m_reportedGapRight, m_reportedGapBottom;
    int m_nRows = 0, m_nColumns = 0;
    std::vector<CRect> m_contentRects;  // one per label, row by row
    std::vector<CRect> m_cellRects;
    BOOL m_bMonochrome = FALSE;
    // Image output.
    CString m_strOutputPath;
    int m_nImageFormat = 0;
    int m_nPageEdge = 0;
    COLORREF m_background = 0xFFFFFF;
    CString m_strTitle;
    int m_nPageNumber = 1;
    CString m_strCurrentOutputFile;

private:
    void Clear();

    std::vector<BYTE> m_ownDevMode;  // the settings the context was made with
    CBitmap m_bitmap;
    CGdiObject* m_pOldObject = nullptr;
    BOOL m_bBitmapSelected = FALSE;
    BOOL m_bPageFileWritten = FALSE;
    // The page files of the current document, written and waiting to take their places.
    struct SPendingPage {
        std::unique_ptr<CSaveTempFile> file;
        CString target;
    };
    std::vector<SPendingPage> m_pendingPages;
    CString m_strPdfOutput;
    CString m_strLastError;
    BOOL m_bStartCancelled = FALSE;
};

// The smallest margins the printer of the configuration allows, measured from the paper's
// edge (plain paper) or from each label's edge (the printer's gap less the sheet's own
// margin, at least 0). FALSE with the message to show when they cannot be known.
BOOL GetSmallestMargins(const CRegDoc* pDoc, const CPrinterConfig& config, CDecimal& left, CDecimal& top,
                        CDecimal& right, CDecimal& bottom, CString& message);

// Opening a database: a stored configuration that the printers of this computer cannot serve
// is reset to the default printer (names, settings and calibration dropped; orientation,
// paper, margins and colour kept); TRUE
// when it was reset (the definition then holds the reset one).
BOOL CheckPrinterConfigOnOpen(const CString& name, CString& definition);
