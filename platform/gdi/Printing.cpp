// Printers through Qt's print support (CUPS on Linux), plus the program's PDF printer.
#include "platform/gdi/Printing.h"

#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>
#include <cstring>
#include <map>
#include <memory>
#include <set>

using namespace pvgdi;

namespace {

// Both the resolution a new PDF printer starts with and the one CreateDefaultDevMode puts into the
// default PDF settings. A positive dmPrintQuality in the settings replaces it later in
// CreatePrinterForDevice.
constexpr int kPdfResolution = 600;

struct PaperId {
    short dm;
    QPageSize::PageSizeId qt;
};

// Searched in both directions by DmPaperOf and QtPaperOf, so each number and each Qt size may
// stand here only once. The PDF printer also offers exactly these sizes, so a new row adds a paper
// to it.
const PaperId kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter},
    {DMPAPER_LEGAL, QPageSize::Legal},
    {DMPAPER_EXECUTIVE, QPageSize::Executive},
    {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},
    {DMPAPER_A5, QPageSize::A5},
    {DMPAPER_B4, QPageSize::B4},
    {DMPAPER_B5, QPageSize::B5},
    {DMPAPER_TABLOID, QPageSize::Tabloid},
    {DMPAPER_LEDGER, QPageSize::Ledger},
    {DMPAPER_ENV_10, QPageSize::Comm10E},
    {DMPAPER_ENV_DL, QPageSize::DLE},
    {DMPAPER_ENV_C5, QPageSize::C5E},
    {DMPAPER_ENV_C4, QPageSize::EnvelopeC4},
    {DMPAPER_ENV_C6, QPageSize::EnvelopeC6},
    {DMPAPER_ENV_MONARCH, QPageSize::EnvelopeMonarch},
    {DMPAPER_A6, QPageSize::A6},
};

// 0 means the size has no classic number. It can't be mistaken for a paper, because
// ValidateDevMode refuses numbers below 1.
short DmPaperOf(QPageSize::PageSizeId id)
{
    for (const auto& p : kPapers)
        if (p.qt == id)
            return p.dm;
    return 0;
}

// Leaves *id untouched when it returns false, so the caller may read it only after true.
bool QtPaperOf(short dm, QPageSize::PageSizeId* id)
{
    for (const auto& p : kPapers)
        if (p.dm == dm) {
            *id = p.qt;
            return true;
        }
    return false;
}

struct Bin {
    short dm;
    QPrinter::PaperSource qt;
    const char* name;
};

// The first row must stay the automatic one: DeviceCapabilities puts &kBins[0] at the head of its
// list and skips it in the search. Names go out in fields of 24 bytes, so a name longer than 23
// bytes would be cut.
const Bin kBins[] = {
    {DMBIN_AUTO, QPrinter::Auto, "Automatically Select"},
    {DMBIN_UPPER, QPrinter::Upper, "Upper Tray"},
    {DMBIN_LOWER, QPrinter::Lower, "Lower Tray"},
    {DMBIN_MIDDLE, QPrinter::Middle, "Middle Tray"},
    {DMBIN_MANUAL, QPrinter::Manual, "Manual Feed"},
    {DMBIN_ENVELOPE, QPrinter::Envelope, "Envelope"},
    {DMBIN_ENVMANUAL, QPrinter::EnvelopeManual, "Envelope Manual Feed"},
    {DMBIN_TRACTOR, QPrinter::Tractor, "Tractor Feed"},
    {DMBIN_SMALLFMT, QPrinter::SmallFormat, "Small Format"},
    {DMBIN_LARGEFMT, QPrinter::LargeFormat, "Large Format"},
    {DMBIN_LARGECAPACITY, QPrinter::LargeCapacity, "Large Capacity"},
    {DMBIN_CASSETTE, QPrinter::Cassette, "Cassette"},
    {DMBIN_FORMSOURCE, QPrinter::FormSource, "Form Source"},
};

// An exact comparison, case included. A null name is simply not the PDF printer.
bool IsPdf(LPCTSTR name)
{
    return name && std::strcmp(name, PdfPrinterName()) == 0;
}

// A null or empty name, like an unknown one, gives a null QPrinterInfo, which callers detect with
// isNull().
QPrinterInfo FindPrinter(LPCTSTR name)
{
    if (!name || !*name)
        return QPrinterInfo();
    return QPrinterInfo::printerInfo(QString::fromUtf8(name));
}

bool KnownPrinter(LPCTSTR name)
{
    return IsPdf(name) || !FindPrinter(name).isNull();
}

// Paper sizes a printer offers, with their ids: the classic number where there is one, a
// number from 256 on for the others.
struct Paper {
    short id;
    QPageSize size;
};

// Numbers from DMPAPER_USER on are given in the order the printer lists its sizes, so the first
// size without a classic number gets 256 and the next 257. Such a number has a meaning only for
// this device and only while its list stays the same. An unknown device gives an empty list.
std::vector<Paper> PapersOf(LPCTSTR device)
{
    std::vector<Paper> out;
    QList<QPageSize> sizes;
    if (IsPdf(device)) {
        for (const auto& p : kPapers)
            sizes << QPageSize(p.qt);
    } else {
        sizes = FindPrinter(device).supportedPageSizes();
    }
    short custom = DMPAPER_USER;
    std::set<short> seen;
    for (const QPageSize& s : sizes) {
        short id = DmPaperOf(s.id());
        if (!id)
            id = custom++;
        // A classic number reported twice is kept once, with the first size that had it, so
        // callers can treat ids as unique.
        if (seen.insert(id).second)
            out.push_back({id, s});
    }
    return out;
}

// Copies as UTF-8 into a fixed field of cap bytes, always terminated and with the rest zeroed. cap
// must be at least 1, since cap - 1 would wrap at 0. With cap 24 and a longer text, n starts at
// 23; if byte 23 is the second byte of a two-byte character, n drops to 22 and the whole character
// is left out.
void CopyName(TCHAR* dst, size_t cap, const QString& s)
{
    QByteArray b = s.toUtf8();
    size_t n = std::min(size_t(b.size()), cap - 1);
    // Never cut a character in two.
    while (n > 0 && n < size_t(b.size()) && (BYTE(b[qsizetype(n)]) & 0xC0) == 0x80)
        --n;
    std::memcpy(dst, b.constData(), n);
    std::memset(dst + n, 0, cap - n);
}

// While this is null, DocumentProperties falls back to DefaultSettingsDialog.
PrinterSettingsDialogFn g_settingsDialog = nullptr;

}  // namespace

// Lists the print system's printers first and the PDF printer last, so the list is never empty,
// even where no printer is installed.
std::vector<PrinterEntry> EnumPrinterList()
{
    EnsureGuiApplication();
    std::vector<PrinterEntry> out;
    QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry e;
        e.name = info.printerName().toUtf8().constData();
        e.driver = (info.makeAndModel().isEmpty() ? QString("CUPS") : info.makeAndModel()).toUtf8().constData();
        // Without a location the port is made from the name: a printer called Office gets
        // "CUPS:Office".
        e.port =
            (info.location().isEmpty() ? QString("CUPS:") + info.printerName() : info.location()).toUtf8().constData();
        e.isDefault = info.printerName() == def;
        out.push_back(e);
    }
    PrinterEntry pdf;
    pdf.name = PdfPrinterName();
    pdf.driver = "PDF file";
    pdf.port = "FILE:";
    out.push_back(pdf);
    return out;
}

// Leaves entry untouched when no printer is marked as the default.
BOOL GetDefaultPrinterEntry(PrinterEntry& entry)
{
    for (const PrinterEntry& e : EnumPrinterList())
        if (e.isDefault) {
            entry = e;
            return TRUE;
        }
    return FALSE;
}

// Joins the three parts with commas, for example "Office,CUPS,CUPS:Office" for a printer without
// model or location. The string is empty when there is no default printer.
CString GetDefaultPrinterProfileString()
{
    PrinterEntry e;
    if (!GetDefaultPrinterEntry(e))
        return CString();
    return e.name + "," + e.driver + "," + e.port;
}

// The handle is just a heap copy of the printer's name; no connection to the print system stays
// open. DocumentProperties casts it back to CString, so no other kind of handle may be passed
// there. The caller owns it and must give it to ClosePrinter once.
BOOL OpenPrinter(LPCTSTR pPrinterName, HANDLE* phPrinter, void*)
{
    if (!phPrinter)
        return FALSE;
    *phPrinter = nullptr;
    EnsureGuiApplication();
    if (!KnownPrinter(pPrinterName))
        return FALSE;
    *phPrinter = new CString(pPrinterName);
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    delete static_cast<CString*>(hPrinter);
    return hPrinter != nullptr;
}

// Decides whether a settings block, perhaps read from a file or handed in by a caller, can be used
// as it is. Other methods here rely on its ranges when they narrow, divide or pass values on to
// Qt. When a limit changes, the clamps in CreateDefaultDevMode and DevModeFromPrinter and the
// answers of DeviceCapabilities must follow.
BOOL ValidateDevMode(const void* data, size_t size)
{
    if (!data || size != sizeof(DEVMODE))
        return FALSE;
    DEVMODE dm;
    // The checks run on a copy, so data needs no particular alignment.
    std::memcpy(&dm, data, sizeof dm);
    const DWORD known = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                        DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE |
                        DM_FORMNAME;
    // A block with driver data behind it or with an unknown field bit is refused outright, not
    // read in part.
    if (dm.dmSize != sizeof(DEVMODE) || dm.dmSpecVersion != PEDIVAR_DEVMODE_VERSION || dm.dmDriverExtra != 0 ||
        (dm.dmFields & ~known))
        return FALSE;
    // Both names must end inside their arrays, otherwise reading them as strings would run past
    // the field.
    if (!std::memchr(dm.dmDeviceName, 0, sizeof dm.dmDeviceName) ||
        !std::memchr(dm.dmFormName, 0, sizeof dm.dmFormName))
        return FALSE;
    if (dm.dmOrientation != DMORIENT_PORTRAIT && dm.dmOrientation != DMORIENT_LANDSCAPE)
        return FALSE;
    if (dm.dmPaperSize < 1 || dm.dmPaperLength < 0 || dm.dmPaperWidth < 0 || dm.dmPaperLength > 30000 ||
        dm.dmPaperWidth > 30000)
        return FALSE;
    // Papers with a number of their own can only be rebuilt from their measures, so these must be
    // at least 10 tenths of a millimetre, that is 1 mm. For classic papers 0 is accepted.
    if (dm.dmPaperSize >= DMPAPER_USER && (dm.dmPaperLength < 10 || dm.dmPaperWidth < 10))
        return FALSE;
    if (dm.dmScale < 1 || dm.dmScale > 1000 || dm.dmCopies < 1 || dm.dmCopies > 999)
        return FALSE;
    // Negative values down to DMRES_HIGH are the symbolic qualities, positive ones are dots per
    // inch. Zero is neither.
    if (dm.dmPrintQuality == 0 || dm.dmPrintQuality < DMRES_HIGH || dm.dmPrintQuality > 9600)
        return FALSE;
    if (dm.dmYResolution < 0 || dm.dmYResolution > 9600)
        return FALSE;
    if (dm.dmColor != DMCOLOR_MONOCHROME && dm.dmColor != DMCOLOR_COLOR)
        return FALSE;
    if (dm.dmDuplex < DMDUP_SIMPLEX || dm.dmDuplex > DMDUP_HORIZONTAL)
        return FALSE;
    if (dm.dmCollate != DMCOLLATE_FALSE && dm.dmCollate != DMCOLLATE_TRUE)
        return FALSE;
    if (dm.dmDefaultSource < 1 || dm.dmDefaultSource > 999)
        return FALSE;
    return TRUE;
}

// Builds the settings in a local copy and stores them only at the end, so *pDevMode is unchanged
// when the result is FALSE.
BOOL CreateDefaultDevMode(LPCTSTR pDeviceName, DEVMODE* pDevMode)
{
    EnsureGuiApplication();
    if (!pDevMode || !KnownPrinter(pDeviceName))
        return FALSE;
    DEVMODE dm{};
    CopyName(dm.dmDeviceName, sizeof dm.dmDeviceName, QString::fromUtf8(pDeviceName));
    dm.dmSpecVersion = PEDIVAR_DEVMODE_VERSION;
    dm.dmDriverVersion = 1;
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                  DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmDefaultSource = DMBIN_AUTO;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmCollate = DMCOLLATE_TRUE;
    QPageSize page(QPageSize::A4);
    int resolution = kPdfResolution;
    if (!IsPdf(pDeviceName)) {
        QPrinterInfo info = FindPrinter(pDeviceName);
        // A printer that reports no usable default page gets A4.
        page = info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4);
        // QPrinterInfo doesn't tell the resolution, so a temporary QPrinter in high resolution
        // mode is asked for it.
        QPrinter probe(info, QPrinter::HighResolution);
        resolution = probe.resolution();
        dm.dmColor = info.defaultColorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
        QPrinter::DuplexMode duplex = info.defaultDuplexMode();
        // Vertical duplex turns on the long side, horizontal on the short side. Other modes, such
        // as automatic, become single-sided.
        dm.dmDuplex = duplex == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                      : duplex == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                            : DMDUP_SIMPLEX;
    }
    short id = DmPaperOf(page.id());
    if (!id) {
        // The page has no classic number, so its number is looked up by size in the same list that
        // DeviceCapabilities shows to callers.
        for (const Paper& p : PapersOf(pDeviceName))
            if (p.size.isEquivalentTo(page))
                id = p.id;
        if (!id)
            id = DMPAPER_A4;
    }
    dm.dmPaperSize = id;
    QSizeF mm = page.size(QPageSize::Millimeter);
    // Measures are kept in tenths of a millimetre: A4 with 210 by 297 mm gives 2100 and 2970.
    dm.dmPaperWidth = short(std::lround(mm.width() * 10));
    dm.dmPaperLength = short(std::lround(mm.height() * 10));
    // The clamp keeps the value inside the range ValidateDevMode accepts and inside a short.
    dm.dmPrintQuality = short(std::clamp(resolution, 72, 9600));
    dm.dmYResolution = dm.dmPrintQuality;
    CopyName(dm.dmFormName, sizeof dm.dmFormName, page.name());
    *pDevMode = dm;
    return TRUE;
}

void SetPrinterSettingsDialog(PrinterSettingsDialogFn fn)
{
    g_settingsDialog = fn;
}

namespace {

// Reads back what the user chose in the printer's dialog.
void DevModeFromPrinter(const QPrinter& printer, LPCTSTR device, DEVMODE& dm)
{
    QPageLayout layout = printer.pageLayout();
    dm.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    QPageSize page = layout.pageSize();
    short id = DmPaperOf(page.id());
    if (!id)
        for (const Paper& p : PapersOf(device))
            if (p.size.isEquivalentTo(page))
                id = p.id;
    QSizeF mm = page.size(QPageSize::Millimeter);
    // A page that matches no listed paper is stored under DMPAPER_USER and described by its width
    // and length.
    dm.dmPaperSize = id ? id : short(DMPAPER_USER);
    // Limited to 10 to 30000, the range ValidateDevMode demands for such papers, since
    // DocumentProperties checks the result after the dialog.
    dm.dmPaperWidth = short(std::clamp<long>(std::lround(mm.width() * 10), 10, 30000));
    dm.dmPaperLength = short(std::clamp<long>(std::lround(mm.height() * 10), 10, 30000));
    CopyName(dm.dmFormName, sizeof dm.dmFormName, page.name());
    dm.dmCopies = short(std::clamp(printer.copyCount(), 1, 999));
    dm.dmColor = printer.colorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
}

// Without a dialog of the window layer, the print system's page set-up dialog, when the
// program runs with widgets.
BOOL DefaultSettingsDialog(LPCTSTR device, DEVMODE* settings)
{
    // The dialog is a widget and can't be shown under a plain QGuiApplication. The class is tested
    // by name through Qt's meta-object.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !app->inherits("QApplication"))
        return FALSE;
    // The printer is set up from the current settings first, so the dialog opens showing them. On
    // cancel the function returns before they are touched.
    std::unique_ptr<QPrinter> printer = CreatePrinterForDevice(device, settings);
    if (!printer)
        return FALSE;
    QPageSetupDialog dialog(printer.get());
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    DevModeFromPrinter(*printer, device, *settings);
    return TRUE;
}

}  // namespace

// Works in fixed steps: defaults of the printer, then the valid input laid over them, then the
// dialog, then the output, each step only if fMode asks for it. Returns -1 on failure, otherwise 1
// for OK or 2 for cancel, and the size of the block when fMode is 0.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPCTSTR pDeviceName, DEVMODE* pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode)
{
    // The handle counts only when no name is given.
    if (!pDeviceName && hPrinter)
        pDeviceName = static_cast<CString*>(hPrinter)->GetString();
    EnsureGuiApplication();
    if (!KnownPrinter(pDeviceName))
        return -1;
    if (fMode == 0)
        return LONG(sizeof(DEVMODE));
    DEVMODE dm;
    if (!CreateDefaultDevMode(pDeviceName, &dm))
        return -1;
    // Input that fails the check is passed over without an error and the printer's defaults stand.
    if ((fMode & DM_IN_BUFFER) && pDevModeInput && ValidateDevMode(pDevModeInput, sizeof(DEVMODE))) {
        DEVMODE in = *pDevModeInput;
        // Only fields flagged in dmFields are taken over, so an input with just DM_COPIES and 3
        // copies changes nothing else. Device name, version and size stay those of this printer,
        // which lets settings made for another one be carried across.
        if (in.dmFields & DM_ORIENTATION)
            dm.dmOrientation = in.dmOrientation;
        if (in.dmFields & DM_PAPERSIZE)
            dm.dmPaperSize = in.dmPaperSize;
        if (in.dmFields & DM_PAPERWIDTH)
            dm.dmPaperWidth = in.dmPaperWidth;
        if (in.dmFields & DM_PAPERLENGTH)
            dm.dmPaperLength = in.dmPaperLength;
        if (in.dmFields & DM_SCALE)
            dm.dmScale = in.dmScale;
        if (in.dmFields & DM_COPIES)
            dm.dmCopies = in.dmCopies;
        if (in.dmFields & DM_DEFAULTSOURCE)
            dm.dmDefaultSource = in.dmDefaultSource;
        if (in.dmFields & DM_PRINTQUALITY)
            dm.dmPrintQuality = in.dmPrintQuality;
        if (in.dmFields & DM_YRESOLUTION)
            dm.dmYResolution = in.dmYResolution;
        if (in.dmFields & DM_COLOR)
            dm.dmColor = in.dmColor;
        if (in.dmFields & DM_DUPLEX)
            dm.dmDuplex = in.dmDuplex;
        if (in.dmFields & DM_COLLATE)
            dm.dmCollate = in.dmCollate;
        if (in.dmFields & DM_FORMNAME)
            std::memcpy(dm.dmFormName, in.dmFormName, sizeof dm.dmFormName);
    }
    LONG result = 1;  // IDOK
    if (fMode & DM_IN_PROMPT) {
        BOOL ok = g_settingsDialog ? g_settingsDialog(hWnd, pDeviceName, &dm) : DefaultSettingsDialog(pDeviceName, &dm);
        result = ok ? 1 : 2;  // IDOK : IDCANCEL
        // Checked after either dialog and also after a cancel, because an installed dialog writes
        // into dm directly. Damaged settings then never reach the output.
        if (!ValidateDevMode(&dm, sizeof dm))
            return -1;
    }
    // Also reached after a cancel, so the caller has to look at the result before it uses the
    // output.
    if ((fMode & DM_OUT_BUFFER) && pDevModeOutput)
        *pDevModeOutput = dm;
    return result;
}

// Lists are asked for in two calls: with a null pOutput only the count comes back, then the caller
// passes a buffer for that many entries. The buffer's size isn't checked here. An unknown printer
// or capability gives -1.
int DeviceCapabilities(LPCTSTR pDevice, LPCTSTR, WORD fwCapability, LPTSTR pOutput, const DEVMODE*)
{
    EnsureGuiApplication();
    if (!KnownPrinter(pDevice))
        return -1;
    bool pdf = IsPdf(pDevice);
    QPrinterInfo info = pdf ? QPrinterInfo() : FindPrinter(pDevice);
    switch (fwCapability) {
    case DC_PAPERS:
    case DC_PAPERNAMES:
    case DC_PAPERSIZE: {
        std::vector<Paper> papers = PapersOf(pDevice);
        if (pOutput) {
            for (size_t i = 0; i < papers.size(); ++i) {
                if (fwCapability == DC_PAPERS) {
                    WORD id = WORD(papers[i].id);
                    // pOutput counts in characters of one byte and may not be aligned for a WORD,
                    // so offsets are worked out in bytes and values copied.
                    std::memcpy(pOutput + i * sizeof(WORD), &id, sizeof id);
                } else if (fwCapability == DC_PAPERNAMES) {
                    // Each name has a fixed field of 64 bytes, so the third one starts at byte
                    // 128.
                    CopyName(pOutput + i * 64, 64, papers[i].size.name());
                } else {
                    QSizeF mm = papers[i].size.size(QPageSize::Millimeter);
                    POINT pt{LONG(std::lround(mm.width() * 10)), LONG(std::lround(mm.height() * 10))};
                    std::memcpy(pOutput + i * sizeof(POINT), &pt, sizeof pt);
                }
            }
        }
        return int(papers.size());
    }
    case DC_BINS:
    case DC_BINNAMES: {
        // Automatic selection first, then the trays the print system names.
        std::vector<const Bin*> bins{&kBins[0]};
        if (!pdf) {
            QPrinter probe(info);
            // Without an engine or a list, the empty QVariant turns into an empty list and only
            // the automatic bin remains.
            QVariant sources =
                probe.printEngine() ? probe.printEngine()->property(QPrintEngine::PPK_PaperSources) : QVariant();
            for (const QVariant& v : sources.toList())
                for (const Bin& b : kBins)
                    if (int(b.qt) == v.toInt() && &b != &kBins[0] &&
                        std::find(bins.begin(), bins.end(), &b) == bins.end())
                        bins.push_back(&b);
        }
        if (pOutput)
            for (size_t i = 0; i < bins.size(); ++i) {
                if (fwCapability == DC_BINS) {
                    WORD id = WORD(bins[i]->dm);
                    std::memcpy(pOutput + i * sizeof(WORD), &id, sizeof id);
                } else {
                    // Bin names have fields of 24 bytes, not 64 like paper names.
                    CopyName(pOutput + i * 24, 24, QString::fromLatin1(bins[i]->name));
                }
            }
        return int(bins.size());
    }
    case DC_ENUMRESOLUTIONS: {
        std::vector<int> res;
        if (pdf) {
            res = {300, 600, 1200};
        } else {
            QPrinter probe(info, QPrinter::HighResolution);
            for (int r : probe.supportedResolutions())
                res.push_back(r);
            // A printer that lists no resolutions still reports one, the one it currently uses.
            if (res.empty())
                res.push_back(probe.resolution());
        }
        if (pOutput)
            for (size_t i = 0; i < res.size(); ++i) {
                // Each entry is a horizontal and a vertical value, here always equal: 600 becomes
                // 600, 600.
                LONG pair[2] = {res[i], res[i]};
                std::memcpy(pOutput + i * sizeof pair, pair, sizeof pair);
            }
        return int(res.size());
    }
    case DC_ORIENTATION:
        // The angle in degrees between portrait and landscape.
        return 90;
    case DC_SIZE:
        return int(sizeof(DEVMODE));
    case DC_EXTRA:
        return 0;
    case DC_DRIVER:
        return 1;
    case DC_VERSION:
        return PEDIVAR_DEVMODE_VERSION;
    case DC_COPIES:
        // The same limit as in ValidateDevMode and DevModeFromPrinter.
        return 999;
    case DC_COLORDEVICE:
        return pdf ? 1 : info.supportedColorModes().contains(QPrinter::Color) ? 1 : 0;
    case DC_DUPLEX:
        // A single supported mode means there is no choice between one and two sides, so duplex is
        // reported only from two modes on.
        return pdf ? 0 : info.supportedDuplexModes().size() > 1 ? 1 : 0;
    case DC_FIELDS:
        // The same set that CreateDefaultDevMode puts into dmFields; keep the two alike.
        return int(DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                   DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE);
    default:
        return -1;
    }
}

namespace pvgdi {

// Turns a device name and settings into a configured QPrinter that the caller owns. Returns null
// for an unknown printer. Missing or invalid settings are replaced by the printer's defaults.
std::unique_ptr<QPrinter> CreatePrinterForDevice(LPCTSTR device, const DEVMODE* settings)
{
    EnsureGuiApplication();
    std::unique_ptr<QPrinter> printer;
    if (IsPdf(device)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(kPdfResolution);
    } else {
        QPrinterInfo info = FindPrinter(device);
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer->setFullPage(false);
    DEVMODE dm;
    if (settings && ValidateDevMode(settings, sizeof(DEVMODE)))
        dm = *settings;
    else if (!CreateDefaultDevMode(device, &dm))
        return nullptr;
    QPageSize::PageSizeId id;
    QPageSize page;
    // For a classic paper the number alone decides, and the width and length in the settings
    // aren't looked at.
    if (QtPaperOf(dm.dmPaperSize, &id)) {
        page = QPageSize(id);
    } else {
        // Other numbers are looked up in the device's own list first. If it isn't there, the page
        // is made from the measures: 1000 by 1500 becomes 100 by 150 mm.
        for (const Paper& p : PapersOf(device))
            if (p.id == dm.dmPaperSize)
                page = p.size;
        if (!page.isValid() && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0)
            page = QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    }
    // When neither way gave a page, the printer keeps the size it already has.
    if (page.isValid())
        printer->setPageSize(page);
    printer->setPageOrientation(dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    // Full page mode is off, so drawing starts at the margins; with margins of zero the PDF page
    // can be used up to its edges.
    if (IsPdf(device))
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Symbolic qualities are negative and can't serve as a resolution, so for them the one set at
    // construction stays.
    if (dm.dmPrintQuality > 0)
        printer->setResolution(dm.dmPrintQuality);
    printer->setCopyCount(dm.dmCopies);
    printer->setCollateCopies(dm.dmCollate == DMCOLLATE_TRUE);
    printer->setColorMode(dm.dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    printer->setDuplex(dm.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                       : dm.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                         : QPrinter::DuplexNone);
    // A bin number that isn't in the table passes validation but changes nothing, and the printer
    // keeps its paper source.
    for (const Bin& b : kBins)
        if (b.dm == dm.dmDefaultSource)
            printer->setPaperSource(b.qt);
    return printer;
}

}  // namespace pvgdi
