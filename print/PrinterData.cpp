// Printer data. Map of this file:
//   the cache (GetForConfig, Unregister, PurgeIdle) and the paper name caches;
//   InitForPrinter: the page and its labels from a configuration;
//   InitForImageFile and the page cycle of both kinds of device.
#include "print/PrinterData.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Printing.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"

#include "database/RegDocConfigObjectMapMgr.h"

#include "print/LabelSheetType.h"
#include "print/PrinterConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// "Whole part of v + 0.5": device coordinates from inches.
int RoundToInt(double v)
{
    // The cast cuts toward zero, so for values from 0 up a half goes up: 2.4 gives 2 and 2.5 gives
    // 3. Gaps are scaled as positive lengths and negated afterwards, which keeps them on that side
    // of zero.
    return static_cast<int>(v + 0.5);
}

// Inches pass through a measurement (8 decimal places) before they are scaled, so that the
// same figures give the same pixels however they were reached.
CDecimal Inches(double v)
{
    CDecimal d;
    d.SetFromDouble(v);
    return d;
}

int Scale(const CDecimal& inches, int resolution)
{
    return RoundToInt(inches.ToDouble() * resolution);
}

// One cached object: a copy of the configuration it was made from, the label sheet's
// definition it was laid out on (so that changing the sheet makes new printer data), the
// flags and its users.
struct SCacheEntry {
    // A clone, so that a caller who edits his configuration afterwards does not change what this
    // entry is matched against.
    std::unique_ptr<CPrinterConfig> config;
    CString labelSheetDefinition;
    // The object lives on the heap and the entry only owns the pointer. Entries are swapped,
    // shifted and moved inside the vector, and the pointers handed out by GetForConfig stay good
    // through all of it.
    std::unique_ptr<CPrinterData> data;
    // Calls of GetForConfig not yet matched by Unregister. At 0 the entry stays for the next
    // caller and goes only with PurgeIdle.
    int uses = 0;
    DWORD flags = 0;
};

// A hit or a new object is put at the front, so the search in GetForConfig meets the configuration
// used last before the others.
std::vector<SCacheEntry>& Cache()
{
    static std::vector<SCacheEntry> cache;
    return cache;
}

std::map<CString, CString>& PaperSourceNames()
{
    static std::map<CString, CString> names;
    return names;
}

std::map<CString, CString>& PaperSizeNames()
{
    static std::map<CString, CString> names;
    return names;
}

PdfOutputFileAsker& PdfAsker()
{
    static PdfOutputFileAsker asker;
    return asker;
}

// The definition of the document's label sheet type of the name, empty when there is none.
CString LabelSheetDefinition(const CRegDoc* pDoc, const CString& name)
{
    CString definition;
    if (!pDoc || name.IsEmpty())
        return definition;
    if (CRegDocConfigObjectMapMgr* mgr = pDoc->GetConfigObjectMapMgr(CRegDoc::configLabelSheets))
        mgr->m_definitions.Lookup(name, definition);
    return definition;
}

// The name in a driver's fixed-width name list: up to the first zero byte or the width.
CString FixedName(const std::vector<char>& buffer, size_t index, size_t width)
{
    const char* p = buffer.data() + index * width;
    return CString(p, int(strnlen(p, width)));
}

constexpr size_t kPaperNameWidth = 64;
constexpr size_t kBinNameWidth = 24;
// The larger of the two name lists decides: 64 * 624 = 39936 bytes fit and 64 * 625 = 40000 do
// not, so up to 624 papers; for bins 24 * 1666 = 39984 fits, so up to 1666.
constexpr size_t kMaxNameBuffer = 39992;  // a driver naming more papers or bins than this is not asked

// Finds the driver's names for the paper source and size chosen in the settings. The driver gives
// numbers and names as parallel lists, so the position of the number in the first list picks the
// name in the second. A name that is not found stays empty.
void LookUpPaperNames(const CString& device, const CString& port, const std::vector<BYTE>& block,
                      const DEVMODE& settings, CString& source, CString& size)
{
    // The whole settings block is part of the key, because both the selected numbers and the
    // driver's lists can depend on it.
    const CString key = device + "," + port + "," + CPrinterConfig::EncodeDevModeText(block);
    auto s = PaperSourceNames().find(key);
    auto z = PaperSizeNames().find(key);
    if (s != PaperSourceNames().end() && z != PaperSizeNames().end()) {
        source = s->second;
        size = z->second;
        return;
    }
    source.Empty();
    size.Empty();
    const int bins = DeviceCapabilities(device, port, DC_BINS, nullptr, &settings);
    const int papers = DeviceCapabilities(device, port, DC_PAPERS, nullptr, &settings);
    if (bins >= 0 && papers >= 0 &&
        std::max(kPaperNameWidth * size_t(papers), kBinNameWidth * size_t(bins)) <= kMaxNameBuffer) {
        std::vector<char> buffer(kMaxNameBuffer, 0);
        // The second call must give the same count as the first; otherwise the positions in the
        // list could not be relied on and the name stays empty.
        if (DeviceCapabilities(device, port, DC_BINS, buffer.data(), &settings) == bins)
            for (int i = 0; i < bins; ++i) {
                WORD id;
                std::memcpy(&id, buffer.data() + i * sizeof(WORD), sizeof id);
                // The driver lists numbers as unsigned words while the settings hold signed
                // shorts. Without the cast a number such as 0x8001 would compare as 32769 against
                // -32767 and never match.
                if (short(id) != settings.dmDefaultSource)
                    continue;
                // The names overwrite the numbers in the same buffer, so the loop has to end after
                // this call whether or not it succeeded.
                if (DeviceCapabilities(device, port, DC_BINNAMES, buffer.data(), &settings) == bins)
                    source = FixedName(buffer, size_t(i), kBinNameWidth);
                break;
            }
        std::fill(buffer.begin(), buffer.end(), 0);
        if (DeviceCapabilities(device, port, DC_PAPERS, buffer.data(), &settings) == papers)
            for (int i = 0; i < papers; ++i) {
                WORD id;
                std::memcpy(&id, buffer.data() + i * sizeof(WORD), sizeof id);
                if (short(id) != settings.dmPaperSize)
                    continue;
                if (DeviceCapabilities(device, port, DC_PAPERNAMES, buffer.data(), &settings) == papers)
                    size = FixedName(buffer, size_t(i), kPaperNameWidth);
                break;
            }
    }
    // Empty results are remembered too, so a driver that gives no names is not asked again until
    // PurgeIdle. Both maps are filled together, since a hit above needs the key in both.
    PaperSourceNames()[key] = source;
    PaperSizeNames()[key] = size;
}

}  // namespace

PdfOutputFileAsker SetPdfOutputFileAsker(PdfOutputFileAsker asker)
{
    // The previous asker is handed back so that a caller can install his own for a while and then
    // restore it.
    PdfOutputFileAsker old = std::move(PdfAsker());
    PdfAsker() = std::move(asker);
    return old;
}

CPrinterData::CPrinterData() = default;

// Clear has to run before the members are destroyed, while the context and the bitmap can still be
// separated in the right order.
CPrinterData::~CPrinterData()
{
    Clear();
}

// Releases the device objects and makes the object ready for another Init call. Names, rectangles
// and measures keep their old values until that call sets them, and pages still pending are not
// touched here.
void CPrinterData::Clear()
{
    // GDI does not delete a bitmap while it is selected into a context, so the old object goes
    // back in before DeleteObject, and the context is deleted last.
    if (m_bBitmapSelected && m_dc.GetSafeHdc())
        m_dc.SelectObject(m_pOldObject);
    m_bBitmapSelected = FALSE;
    m_pOldObject = nullptr;
    m_bitmap.DeleteObject();
    if (m_dc.GetSafeHdc())
        m_dc.DeleteDC();
    m_ownDevMode.clear();
}

// ---- The cache --------------------------------------------------------------------------------

CPrinterData* CPrinterData::GetForConfig(const CRegDoc* pDoc, const CPrinterConfig& config, DWORD flags, CString& error)
{
    error.Empty();
    auto& cache = Cache();
    // The definition text and not just the sheet's name takes part in the comparison: an edited
    // sheet keeps its name but must be laid out afresh.
    const CString sheet = LabelSheetDefinition(pDoc, config.m_strLabelSheetType);
    for (size_t i = 0; i < cache.size(); ++i) {
        // The flags count as well, because the same configuration with and without
        // PRINTERDATA_FULL_PAGE has different content rectangles.
        if (cache[i].flags != flags || cache[i].labelSheetDefinition != sheet || !cache[i].config->IsEqual(config))
            continue;
        if (i > 0)
            std::swap(cache[i], cache[0]);
        ++cache[0].uses;
        return cache[0].data.get();
    }
    // The object is completed before the cache is touched. On failure it is destroyed here,
    // nothing is cached, and the next call tries the printer again.
    auto data = std::make_unique<CPrinterData>();
    error = data->InitForPrinter(pDoc, config, flags);
    if (!error.IsEmpty())
        return nullptr;
    SCacheEntry entry;
    entry.config.reset(static_cast<CPrinterConfig*>(config.Clone()));
    entry.labelSheetDefinition = sheet;
    entry.data = std::move(data);
    entry.uses = 1;
    entry.flags = flags;
    cache.insert(cache.begin(), std::move(entry));
    return cache[0].data.get();
}

// Gives back one use. A pointer that is not in the cache, or null, is ignored, and the count does
// not go below 0. The object itself is kept, as opening a printer's context again would cost more
// than holding it.
void CPrinterData::Unregister(CPrinterData* pData)
{
    if (!pData)
        return;
    for (SCacheEntry& e : Cache())
        if (e.data.get() == pData) {
            if (e.uses > 0)
                --e.uses;
            return;
        }
}

void CPrinterData::PurgeIdle()
{
    auto& cache = Cache();
    // Entries still in use stay, since their users hold plain pointers to the objects.
    cache.erase(std::remove_if(cache.begin(), cache.end(), [](const SCacheEntry& e) { return e.uses == 0; }),
                cache.end());
    // The names go entirely, used or not: callers hold copies of them, and a changed printer may
    // give other names for the same key.
    PaperSourceNames().clear();
    PaperSizeNames().clear();
}

int CPrinterData::GetUseCount(const CPrinterData* pData)
{
    for (const SCacheEntry& e : Cache())
        if (e.data.get() == pData)
            return e.uses;
    return 0;
}

int CPrinterData::GetCacheSize()
{
    return int(Cache().size());
}

// ---- A printer --------------------------------------------------------------------------------

CString CPrinterData::InitForPrinter(const CRegDoc* pDoc, const CPrinterConfig& config, DWORD flags)
{
    Clear();
    m_bImageOutput = FALSE;
    std::vector<BYTE> block;
    if (!config.m_strDevice.IsEmpty()) {
        m_strDriver = config.m_strDriver;
        m_strDevice = config.m_strDevice;
        m_strPort = config.m_strPort;
        // Settings shorter than the driver's, or not the driver's at all, are not handed to it.
        const LONG size = DocumentProperties(nullptr, nullptr, m_strDevice, nullptr, nullptr, 0);
        if (size > 0 && config.m_devMode.size() >= size_t(size) &&
            ValidateDevMode(config.m_devMode.data(), size_t(size)))
            block.assign(config.m_devMode.begin(), config.m_devMode.begin() + size);
    } else {
        // Without a device name the settings block of the configuration is not looked at: it would
        // belong to some other printer than the default one.
        GetEffectiveDefaultPrinter(m_strDevice, m_strDriver, m_strPort);
    }
    DEVMODE settings{};
    // Reached with an empty block both for the default printer and for a named printer whose
    // stored settings were refused above. Either way the driver's own defaults are used.
    if (block.empty()) {
        if (!CreateDefaultDevMode(m_strDevice, &settings))
            return "unable to create default printer data settings: 'the printer is not known'";
        block.resize(sizeof settings);
        std::memcpy(block.data(), &settings, sizeof settings);
    } else {
        std::memcpy(&settings, block.data(), sizeof settings);
    }
    m_strPaperSource.Empty();
    m_strPaperSize.Empty();
    // Looked up before the configuration's orientation is put into the settings, and with the
    // block as it was, so landscape and portrait share one remembered pair of names. The
    // orientation is added to the text afterwards.
    LookUpPaperNames(m_strDevice, m_strPort, block, settings, m_strPaperSource, m_strPaperSize);
    m_strPaperSize += config.m_bLandscape ? ", landscape" : ", portrait";

    // A driver heeds dmOrientation only when its bit is set in dmFields.
    settings.dmFields |= DM_ORIENTATION;
    settings.dmOrientation = config.m_bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    m_ownDevMode.resize(sizeof settings);
    std::memcpy(m_ownDevMode.data(), &settings, sizeof settings);
    if (!m_dc.CreateDC(m_strDriver, m_strDevice, nullptr, &settings))
        return "'the printer cannot be opened'";
    m_dc.m_bPrinting = TRUE;

    m_nResX = m_dc.GetDeviceCaps(LOGPIXELSX);
    m_nResY = m_dc.GetDeviceCaps(LOGPIXELSY);
    // The resolutions are divisors in everything that follows, so a driver that reports none ends
    // the set-up here.
    if (m_nResX < 1 || m_nResY < 1) {
        m_dc.DeleteDC();
        return "cannot determine printer DPI";
    }
    m_dc.SetPPI(m_nResX, m_nResY);
    // Colour depth is bits per pixel times planes, held to 24: a 32-bit device counts as 24, a
    // black and white one with 1 * 1 stays 1.
    m_nColourBits = std::min(24, m_dc.GetDeviceCaps(BITSPIXEL) * m_dc.GetDeviceCaps(PLANES));
    const int printableW = m_dc.GetDeviceCaps(HORZRES), printableH = m_dc.GetDeviceCaps(VERTRES);
    const int offX = m_dc.GetDeviceCaps(PHYSICALOFFSETX), offY = m_dc.GetDeviceCaps(PHYSICALOFFSETY);
    const int physW = m_dc.GetDeviceCaps(PHYSICALWIDTH), physH = m_dc.GetDeviceCaps(PHYSICALHEIGHT);

    // The driver gives the left and top gaps directly; right and bottom are what remains of the
    // sheet. At 600 dots per inch, with a physical width of 5100, an offset of 100 and a printable
    // width of 4900, the right gap is 5100 - 100 - 4900 = 100 pixels, or 0.16666667 inch.
    m_reportedGapLeft = Inches(double(offX) / m_nResX);
    m_reportedGapTop = Inches(double(offY) / m_nResY);
    m_reportedGapRight = Inches(double(physW - offX - printableW) / m_nResX);
    m_reportedGapBottom = Inches(double(physH - offY - printableH) / m_nResY);
    // Device coordinates start at the corner of the printable area, so the paper's left and top
    // edges are negative. With gaps of 100 pixels and a printable width of 4900 the paper runs
    // from -100 to 5000, which is 5100 wide again.
    auto paperRect = [&](const CDecimal& l, const CDecimal& t, const CDecimal& r, const CDecimal& b) {
        return CRect(-Scale(l, m_nResX), -Scale(t, m_nResY), Scale(r, m_nResX) + printableW,
                     Scale(b, m_nResY) + printableH);
    };
    m_reportedPaperRect = paperRect(m_reportedGapLeft, m_reportedGapTop, m_reportedGapRight, m_reportedGapBottom);
    // Measured gaps replace the driver's and so shift the page and everything laid out on it. The
    // reported rectangle and gaps are kept beside them unchanged.
    if (config.m_bCalibrated) {
        m_gapLeft = config.m_gapLeft;
        m_gapTop = config.m_gapTop;
        m_gapRight = config.m_gapRight;
        m_gapBottom = config.m_gapBottom;
    } else {
        m_gapLeft = m_reportedGapLeft;
        m_gapTop = m_reportedGapTop;
        m_gapRight = m_reportedGapRight;
        m_gapBottom = m_reportedGapBottom;
    }
    m_pageRect = paperRect(m_gapLeft, m_gapTop, m_gapRight, m_gapBottom);
    // Margins count from the paper's edge, not from the printable area: with the page's left at
    // -100, a margin of 0.5 inch at 600 dots per inch puts the content at -100 + 300 = 200.
    if (flags & PRINTERDATA_FULL_PAGE)
        m_contentRect = m_pageRect;
    else
        m_contentRect = CRect(
            m_pageRect.left + Scale(config.m_left, m_nResX), m_pageRect.top + Scale(config.m_top, m_nResY),
            m_pageRect.right - Scale(config.m_right, m_nResX), m_pageRect.bottom - Scale(config.m_bottom, m_nResY));
    m_paperWidth = Inches(double(m_pageRect.Width()) / m_nResX);
    m_paperHeight = Inches(double(m_pageRect.Height()) / m_nResY);
    m_contentWidth = Inches(double(m_contentRect.Width()) / m_nResX);
    m_contentHeight = Inches(double(m_contentRect.Height()) / m_nResY);

    CString error;
    m_contentRects.clear();
    m_cellRects.clear();
    if (!config.m_strLabelSheetType.IsEmpty() && pDoc) {
        CLabelSheetType sheet;
        const CString definition = LabelSheetDefinition(pDoc, config.m_strLabelSheetType);
        // The error is only noted here, not returned at once, so that the common end of the method
        // closes the context.
        if (definition.IsEmpty() || !sheet.LoadFromString(definition)) {
            error.Format("invalid/unknown label sheet type '%s'", config.m_strLabelSheetType.GetString());
        } else {
            m_strPaperType.Format("Labels: %s, %s", config.m_strLabelSheetType.GetString(),
                                  sheet.GetSummary().GetString());
            // The sheet is laid out on the effective paper size, so calibrated gaps have their say
            // in where the labels fall.
            const CLabelSheetLayout layout = sheet.GetLayout(m_paperWidth, m_paperHeight, config.m_bLandscape);
            m_nRows = layout.m_nRows;
            m_nColumns = layout.m_nColumns;
            const double left = layout.m_left.ToDouble(), top = layout.m_top.ToDouble();
            const double hPitch = layout.m_hPitch.ToDouble(), vPitch = layout.m_vPitch.ToDouble();
            const double width = layout.m_width.ToDouble(), height = layout.m_height.ToDouble();
            // Inches from the paper's left edge to device coordinates. Every label edge is scaled
            // from its own distance in inches instead of adding rounded pitches, so the error does
            // not grow across the sheet: a pitch of 1/3 inch at 100 dots per inch puts the fourth
            // column at 100, while three steps of 33 would give 99.
            auto x = [&](double inches) { return m_pageRect.left + Scale(Inches(inches), m_nResX); };
            auto y = [&](double inches) { return m_pageRect.top + Scale(Inches(inches), m_nResY); };
            const double mL = config.m_left.ToDouble(), mT = config.m_top.ToDouble();
            const double mR = config.m_right.ToDouble(), mB = config.m_bottom.ToDouble();
            // Both lists are filled in step, so one index names the same label in each: with 3
            // columns, row 1 and column 2 (from 0) are at 1 * 3 + 2 = 5.
            for (int i = 0; i < m_nRows; ++i)
                for (int j = 0; j < m_nColumns; ++j) {
                    const double y0 = top + i * vPitch, x0 = left + j * hPitch;
                    m_cellRects.emplace_back(x(x0), y(y0), x(x0 + width), y(y0 + height));
                    // The configuration's margins apply inside every label.
                    m_contentRects.emplace_back(x(x0 + mL), y(y0 + mT), x(x0 + width - mR), y(y0 + height - mB));
                }
        }
    } else {
        // Plain paper is treated as a sheet with one label, so code that goes through the
        // rectangles needs no case of its own.
        m_strPaperType = "Plain paper";
        m_contentRects.push_back(m_contentRect);
        m_cellRects.push_back(m_pageRect);
        m_nRows = m_nColumns = 1;
    }
    m_bMonochrome = !config.m_bColour;
    // An object that could not be laid out keeps no open printer context.
    if (!error.IsEmpty())
        m_dc.DeleteDC();
    return error;
}

// ---- Image files ------------------------------------------------------------------------------

CString CPrinterData::InitForImageFile(const CPrinterData& reference, LPCTSTR path, int imageFormat, int sizePreset,
                                       int marginPixels, BOOL drawPaperEdge, COLORREF background)
{
    // After an error from this method the object is only partly set up; it needs a successful Init
    // call before its page cycle can be used.
    Clear();
    m_strOutputPath = path ? path : "";
    m_nImageFormat = imageFormat;
    m_strTitle.Empty();
    m_strCurrentOutputFile.Empty();
    m_background = background;
    m_nPageNumber = 1;
    m_bImageOutput = TRUE;
    m_bPageFileWritten = FALSE;
    switch (imageFormat) {
    case FILEKIND_JPEG:
        m_strDevice = "JPEG printer";
        break;
    case FILEKIND_PNG:
        m_strDevice = "PNG printer";
        break;
    case FILEKIND_BMP:
        m_strDevice = "BMP printer";
        break;
    default:
        return "unsupported bitmap file extension";
    }
    m_strDriver.Empty();
    m_strPort = m_strOutputPath;
    m_nColourBits = 24;
    m_strPaperType = "Plain paper";
    m_strPaperSize = reference.m_strPaperSize;
    m_strPaperSource.Empty();
    // The edge takes 3 pixels in each direction: one line on either side of the page and one more
    // for the shadow at the right and bottom.
    const int e = drawPaperEdge ? 1 : 0;
    m_nPageEdge = e;
    const int m = std::max(0, marginPixels);

    static const int kFit[5][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
    int fixed = 75;
    // Each step doubles the resolution: preset 8 gives 150 << 2 = 600. Presets 0 to 4 do not use
    // this figure.
    if (sizePreset >= 6 && sizePreset <= 9)
        fixed = 150 << (sizePreset - 6);

    CDC& ref = const_cast<CDCWithPPIOverride&>(reference.m_dc);
    // An open context is asked for its layout resolution; without one the resolution stored in the
    // reference serves.
    const int refX = ref.GetSafeHdc() ? GetLayoutPPIX(&ref) : reference.m_nResX;
    const int refY = ref.GetSafeHdc() ? GetLayoutPPIY(&ref) : reference.m_nResY;
    if (refX < 1 || refY < 1)
        return "cannot determine printer DPI";
    const double paperW = double(reference.m_pageRect.Width()) / refX;
    const double paperH = double(reference.m_pageRect.Height()) / refY;
    if (paperW < 0.01 || paperH < 0.01)
        return "cannot determine paper size";

    int resolution = 0;
    long long v = 0, u = 0;
    if (sizePreset >= 0 && sizePreset <= 4) {
        // The fit sizes are for the finished picture, so edge and margins come off first. Preset 2
        // with an edge and a margin of 10 leaves 1024 - 23 = 1001 by 768 - 23 = 745 for the page.
        const int a = 3 * e + 2 * m;
        const int W = kFit[sizePreset][0] - a, H = kFit[sizePreset][1] - a;
        if (W < 1 || H < 1)
            return "margins too large";
        const long long pw = static_cast<long long>(paperW * 600), ph = static_cast<long long>(paperH * 600);
        if (pw < 1 || ph < 1)
            return "cannot determine paper size";
        // The tighter direction sets the scale for both, which keeps the paper's proportions.
        // Paper of 8.5 x 11 inches is 5100 x 6600 at 600 dots per inch; in 1001 x 745 the height
        // decides with 745 / 6600 = 0.1129, so the resolution becomes 68 and the width v is 575.
        const double s = std::min(double(W) / double(pw), double(H) / double(ph));
        resolution = static_cast<int>(s * 600 + 0.5);
        v = static_cast<long long>(double(pw) * s);
        u = static_cast<long long>(double(ph) * s);
    } else {
        resolution = fixed;
        // At 150 dots per inch paper of 8.5 x 11 inches becomes 1275 x 1650 pixels.
        v = static_cast<long long>(fixed * paperW + 0.5);
        u = static_cast<long long>(fixed * paperH + 0.5);
    }
    // A page that rounds away to nothing cannot be drawn at all.
    if (resolution < 1 || v < 1 || u < 1)
        return "margins too large";
    const long long fullW = 2LL * m + v + 3LL * e, fullH = 2LL * m + u + 3LL * e;
    // The sides are tested first, so the product cannot overflow; it may reach 134217728 pixels.
    // Paper of 8.5 x 11 inches at 600 dots per inch has 5100 * 6600 = 33660000 and passes; at 1200
    // it has 10200 * 13200 = 134640000 and is refused even without margins.
    if (fullW > 65535 || fullH > 65535 || fullW * fullH > (1LL << 27))
        return "cant create bitmap";

    m_nResX = m_nResY = resolution;
    // The margin pixels lie around the scaled page and count as paper here, while the content is
    // the page alone. The edge and its shadow belong to neither.
    m_paperWidth = Inches(double(v + 2 * m) / resolution);
    m_paperHeight = Inches(double(u + 2 * m) / resolution);
    m_contentWidth = Inches(double(v) / resolution);
    m_contentHeight = Inches(double(u) / resolution);
    // With an edge, a margin of 10 and v = 575 the page spans 1 to 596 and the content 11 to 586
    // across. Columns 596 and 597 of the 598 are left for the edge line and the shadow.
    m_pageRect = CRect(e, e, e + 2 * m + int(v), e + 2 * m + int(u));
    m_contentRect = CRect(m + e, m + e, m + e + int(v), m + e + int(u));
    m_reportedPaperRect = m_pageRect;
    // A picture has no part that cannot be printed on, so all gaps are empty whatever the
    // reference printer reports.
    m_gapLeft = m_gapTop = m_gapRight = m_gapBottom = CDecimal();
    m_reportedGapLeft = m_reportedGapTop = m_reportedGapRight = m_reportedGapBottom = CDecimal();
    m_nRows = m_nColumns = 1;
    m_contentRects.assign(1, m_contentRect);
    m_cellRects.assign(1, m_pageRect);
    m_bMonochrome = reference.m_bMonochrome;

    CDC display;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr) || !m_dc.CreateCompatibleDC(&display))
        return "cant create DC";
    m_dc.SetPPI(resolution, resolution);
    // Made for the display and not for the memory context: a new memory context holds a one-bit
    // bitmap, and a bitmap compatible with it would be black and white.
    if (!m_bitmap.CreateCompatibleBitmap(&display, int(fullW), int(fullH)))
        return "cant create bitmap";
    return CString();
}

// Joins base name, title, number and extension: for report.png with the title -A, page 3 is
// report-A_3.png and page 0 is report-A.png. The number follows the title so that the pages of one
// title stay together.
CString CPrinterData::GetPageFileName(int n) const
{
    CString folder, name, base, extension;
    SplitPath(m_strOutputPath, &folder, &name);
    if (!SplitExtension(name, &base, &extension))
        base = name;
    CString file = base + m_strTitle;
    if (n > 0) {
        CString number;
        number.Format("_%d", n);
        file += number;
    }
    file += "." + extension;
    return folder.IsEmpty() ? file : AppendPath(folder, file);
}

// Has to be called between pages, not inside one, as EndPage builds its file name from the title
// and the number. Printers ignore it.
void CPrinterData::SetOutputTitle(LPCTSTR title)
{
    if (!m_bImageOutput)
        return;
    m_strTitle = title ? title : "";
    m_nPageNumber = 1;
    m_bPageFileWritten = FALSE;
}

// ---- The page cycle ---------------------------------------------------------------------------

void CPrinterData::ResetDeviceState()
{
    if (!m_dc.GetSafeHdc())
        return;
    // Selecting the stock objects also lets go of any pen, brush or font a job left in the
    // context, which GDI would otherwise not delete.
    m_dc.SelectStockObject(BLACK_PEN);
    m_dc.SelectStockObject(WHITE_BRUSH);
    m_dc.SelectStockObject(SYSTEM_FONT);
    m_dc.SetTextColor(RGB(0, 0, 0));
    m_dc.SetBkColor(RGB(255, 255, 255));
    m_dc.SetBkMode(OPAQUE);
    m_dc.SetTextAlign(TA_LEFT | TA_TOP);
    m_dc.SetROP2(R2_COPYPEN);
    m_dc.SetPolyFillMode(ALTERNATE);
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    m_dc.SelectClipRgn(nullptr);
}

BOOL CPrinterData::StartDoc(LPCTSTR docName)
{
    m_strLastError.Empty();
    m_bStartCancelled = FALSE;
    // Pages of an earlier document that was neither ended nor aborted are dropped and never reach
    // their targets.
    m_pendingPages.clear();
    // Nothing is opened for pictures. The page number is not touched here: it starts again with
    // InitForImageFile or SetOutputTitle.
    if (m_bImageOutput)
        return TRUE;
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = docName;
    // Declared outside the block below because info.lpszOutput points into its text, which must
    // last until the context's StartDoc has been called.
    CString output;
    if (m_strDevice == PdfPrinterName()) {
        // The PDF printer writes a file: the one set for this job, else the user names it now.
        output = m_strPdfOutput;
        // The file set by SetOutputFile counts for one job only, even if that job then fails to
        // start.
        m_strPdfOutput.Empty();
        if (output.IsEmpty() && (!PdfAsker() || !PdfAsker()(docName ? CString(docName) : CString(), output))) {
            // A cancelled start leaves the error text empty, so callers tell it from a failure by
            // WasStartCancelled. Having no asker installed counts as cancelled as well.
            m_bStartCancelled = TRUE;
            return FALSE;
        }
        info.lpszOutput = output;
    }
    // GDI answers with a job number above 0, or with 0 or less on failure.
    if (m_dc.StartDoc(&info) > 0)
        return TRUE;
    m_strLastError = m_dc.GetPrintError();
    return FALSE;
}

BOOL CPrinterData::StartPage()
{
    if (!m_bImageOutput)
        return m_dc.StartPage() >= 0;
    // The same bitmap serves all pages. What it replaces in the context is remembered, as EndPage,
    // EndDoc, AbortDoc and Clear need it to take the bitmap out again.
    m_pOldObject = m_dc.SelectObject(&m_bitmap);
    if (!m_pOldObject)
        return FALSE;
    m_bBitmapSelected = TRUE;
    const CRect& p = m_pageRect;
    const int e = m_nPageEdge;
    // The bitmap still holds the previous page, so every pixel outside the page is painted too: a
    // black frame one pixel wide, a grey shadow to its right and below, starting one pixel in, and
    // the two corner pixels the shadow leaves out in white. Without an edge the page rectangle
    // covers the whole bitmap.
    if (e == 1) {
        const int R = p.right, B = p.bottom;
        for (const CRect& r :
             {CRect(0, 0, e, B + e), CRect(R, 0, R + e, B + e), CRect(0, 0, R + e, e), CRect(0, B, R + e, B + e)})
            m_dc.FillSolidRect(&r, RGB(0, 0, 0));
        for (const CRect& r : {CRect(R + e, e, R + 2 * e, B + 2 * e), CRect(e, B + e, R + 2 * e, B + 2 * e)})
            m_dc.FillSolidRect(&r, RGB(0x7F, 0x7F, 0x7F));
        for (const CRect& r : {CRect(R + e, 0, R + 2 * e, e), CRect(0, B + e, e, B + 2 * e)})
            m_dc.FillSolidRect(&r, RGB(255, 255, 255));
    }
    // Two values with the high byte set stand for white. Of any other value the three colour bytes
    // are used and the high byte is dropped.
    const bool automatic = m_background == 0xFFFFFFFF || m_background == 0xFF000000;
    m_dc.FillSolidRect(&p, automatic ? RGB(255, 255, 255) : (m_background & 0xFFFFFF));
    if (m_bPageFileWritten && m_nPageNumber == 2) {
        // The document has a second page: the first file takes its number after all.
        const CString first = GetPageFileName(0), numbered = GetPageFileName(1);
        // Only the target name changes, as the page is still waiting in its temporary file:
        // report.png becomes report_1.png at EndDoc. The search runs from the end because an
        // earlier page under the same title may have the same target, and the latest one is meant.
        for (auto page = m_pendingPages.rbegin(); page != m_pendingPages.rend(); ++page)
            if (page->target == first) {
                page->target = numbered;
                break;
            }
        m_strCurrentOutputFile = numbered;
    }
    return TRUE;
}

BOOL CPrinterData::EndPage()
{
    if (!m_bImageOutput)
        return m_dc.EndPage() >= 0;
    // Page 1 goes without a number because it is not yet known whether another follows; StartPage
    // corrects its name when page 2 begins. A single page thus ends as report.png, two pages as
    // report_1.png and report_2.png.
    m_strCurrentOutputFile = GetPageFileName(m_nPageNumber == 1 ? 0 : m_nPageNumber);
    ++m_nPageNumber;
    // The bitmap leaves the context before its pixels are read, as GDI requires for reading a
    // bitmap's bits.
    if (m_bBitmapSelected) {
        m_dc.SelectObject(m_pOldObject);
        m_bBitmapSelected = FALSE;
    }
    EPictureFormat format = m_nImageFormat == FILEKIND_JPEG  ? EPictureFormat::Jpeg
                            : m_nImageFormat == FILEKIND_PNG ? EPictureFormat::Png
                            : m_nImageFormat == FILEKIND_BMP ? EPictureFormat::Bmp
                                                             : EPictureFormat::Unknown;
    if (format == EPictureFormat::Unknown)
        return FALSE;
    // Each page goes into a new file beside its own; all of them take their places only when
    // the document ends, so that a job that is cancelled, fails or is killed leaves the files
    // of an earlier job as they were.
    CDib page;
    std::vector<BYTE> bytes;
    CString reason;
    auto file = std::make_unique<CSaveTempFile>();
    // A conversion that answers FALSE is turned into an exception, so that it and the file
    // operations share one handler. A page that fails is not added to the pending ones, and its
    // temporary file goes with the local pointer.
    try {
        if (!page.FromBitmap(m_bitmap) || !SavePictureData(bytes, format, page, &reason))
            AfxThrowFileException(CFileException::genericException, 0, m_strCurrentOutputFile);
        file->SetSync(FALSE);  // a page can be printed again
        file->Create(m_strCurrentOutputFile);
        file->GetFile().Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file->Finish();
    } catch (CException& e) {
        // A page that is not written is a failed job, not a silent gap in the pages.
        m_strLastError.Format("cannot write '%s'", m_strCurrentOutputFile.GetString());
        if (e.GetErrorMessage(reason) && !reason.IsEmpty())
            m_strLastError += "\n\n" + reason;
        return FALSE;
    }
    // Set only once the page is complete: StartPage relies on it to know that there is a first
    // page to rename.
    m_bPageFileWritten = TRUE;
    m_pendingPages.push_back({std::move(file), m_strCurrentOutputFile});
    return TRUE;
}

BOOL CPrinterData::EndDoc()
{
    if (!m_bImageOutput) {
        if (m_dc.EndDoc() > 0)
            return TRUE;
        m_strLastError = m_dc.GetPrintError();
        if (m_strLastError.IsEmpty())
            m_strLastError = "the document could not be finished";
        return FALSE;
    }
    // A page that was started but not ended is not written; only its bitmap is taken out of the
    // context.
    if (m_bBitmapSelected) {
        m_dc.SelectObject(m_pOldObject);
        m_bBitmapSelected = FALSE;
    }
    std::vector<SPendingPage> pages;
    // Moved to a local list so that the member is empty on every way out and the next document
    // starts without leftovers.
    pages.swap(m_pendingPages);
    // The files take their places one by one in page order. If the second of three fails, the
    // first has already replaced its target, while the second and third keep the earlier job's
    // files.
    for (SPendingPage& p : pages) {
        try {
            p.file->CommitReplace(p.target);
        } catch (CException& e) {
            CString reason;
            m_strLastError.Format("cannot write '%s'", p.target.GetString());
            if (e.GetErrorMessage(reason) && !reason.IsEmpty())
                m_strLastError += "\n\n" + reason;
            return FALSE;  // the pages not yet in place are discarded with their files
        }
    }
    return TRUE;
}

// The temporary files are deleted with their owners when the list is cleared. The page number is
// left as it is.
void CPrinterData::AbortDoc()
{
    if (m_bImageOutput) {
        if (m_bBitmapSelected) {
            m_dc.SelectObject(m_pOldObject);
            m_bBitmapSelected = FALSE;
        }
        // A cancelled document writes no page at all, as the printers' documents do not.
        m_pendingPages.clear();
        return;
    }
    m_dc.AbortDoc();
}

void CPrinterData::SetAbortProc(ABORTPROC proc)
{
    if (!m_bImageOutput)
        m_dc.SetAbortProc(proc);
}

// ---- Smallest margins and the check on opening ------------------------------------------------

BOOL GetSmallestMargins(const CRegDoc* pDoc, const CPrinterConfig& config, CDecimal& left, CDecimal& top,
                        CDecimal& right, CDecimal& bottom, CString& message)
{
    message.Empty();
    CString error;
    // The count taken here is given back at the end, so after this point the function must not
    // return early. A failed call has nothing to give back.
    CPrinterData* pData = CPrinterData::GetForConfig(pDoc, config, 0, error);
    if (!pData) {
        message.Format("Unable to determine printer information: %s", error.GetString());
        return FALSE;
    }
    // The gaps are set before the label sheet is examined, so when its definition cannot be read
    // the caller gets FALSE together with the values for plain paper.
    left = pData->m_gapLeft;
    top = pData->m_gapTop;
    right = pData->m_gapRight;
    bottom = pData->m_gapBottom;
    BOOL ok = TRUE;
    if (!config.m_strLabelSheetType.IsEmpty()) {
        CLabelSheetType sheet;
        const CString definition = LabelSheetDefinition(pDoc, config.m_strLabelSheetType);
        // Still needed although GetForConfig checks the sheet: without a document that call lays
        // out plain paper and succeeds, and the missing definition is noticed here.
        if (definition.IsEmpty() || !sheet.LoadFromString(definition)) {
            message.Format("Unable to determine details of label type '%s'", config.m_strLabelSheetType.GetString());
            ok = FALSE;
        } else {
            const CLabelSheetLayout layout =
                sheet.GetLayout(pData->m_paperWidth, pData->m_paperHeight, config.m_bLandscape);
            // Inside a label only what the printer cannot reach beyond the sheet's own margin.
            auto inside = [](const CDecimal& gap, const CDecimal& sheetMargin) {
                // A printer gap of 0.25 inch on a sheet with a margin of 0.1 leaves 0.15 inside
                // the label; with a sheet margin of 0.5 the gap ends before the label and 0
                // remains.
                const double v = gap.ToDouble() - sheetMargin.ToDouble();
                return Inches(v > 0 ? v : 0);
            };
            left = inside(left, layout.m_left);
            top = inside(top, layout.m_top);
            right = inside(right, layout.m_right);
            bottom = inside(bottom, layout.m_bottom);
        }
    }
    CPrinterData::Unregister(pData);
    return ok;
}

BOOL CheckPrinterConfigOnOpen(const CString&, CString& definition)
{
    CPrinterConfig config;
    // Text that cannot be read as a configuration is left as it stands and not replaced by a reset
    // one.
    if (!config.LoadFromString(definition))
        return FALSE;
    CString error;
    // The attempt to set up the printer is itself the test. No document is passed, so an unknown
    // label sheet cannot fail it and only the printer decides.
    CPrinterData* pData = CPrinterData::GetForConfig(nullptr, config, 0, error);
    if (pData) {
        // The object stays in the cache without users, ready for the first print with an equal
        // configuration, the same flags and plain paper.
        CPrinterData::Unregister(pData);
        return FALSE;
    }
    // Only what belongs to the printer goes: the rest of the user's settings stay.
    config.SetDriverName(nullptr);
    // The empty device name is what makes InitForPrinter turn to the default printer.
    config.SetDeviceName(nullptr);
    config.SetPortName(nullptr);
    config.SetDevMode({});
    // Calibrated gaps were measured on the old printer and would shift the page on another, so the
    // reported ones apply again.
    config.m_bCalibrated = FALSE;
    config.m_gapLeft = config.m_gapTop = config.m_gapRight = config.m_gapBottom = CDecimal();
    definition = config.SaveToString();
    return TRUE;
}
