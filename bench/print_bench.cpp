// Print jobs: 1,000 (and 5,000) cage-card labels of four lines each on "Avery L7160" sheets,
// printed through the print-job engine to the PDF printer, beside the same texts at the same
// places written straight by Qt's PDF writer (platform/gdi/PdfTextReference), after a sheet of
// each that sets up what the first job of a process sets up. Goal: at most 2x the writer's time,
// and memory that does not grow with the number of labels. Figures of build/ include the
// PV_ASSERT checks.
#include "platform/gdi/DC.h"
#include "platform/gdi/PdfTextReference.h"
#include "platform/gdi/Printing.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "print/LabelSheetType.h"
#include "print/PrintJob.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "typeset/TextStyle.h"

#include "bench/BenchFigures.h"
#include "bench/BenchPrint.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

long MaxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr int kLinesPerLabel = 4;

std::string LabelLine(int label, int line)
{
    static const char* const kNames[] = {"Bramblewood Rex",    "Highfield Satin Dancer", "Coronet Blue Moon",
                                         "Tortoiseshell Tess", "Abyssinian Ace",         "Himalayan Snowdrop"};
    char text[96];
    switch (line) {
    case 0:
        std::snprintf(text, sizeof text, "%s", kNames[label % 6]);
        break;
    case 1:
        std::snprintf(text, sizeof text, "Reg. No. BW-%05d", label + 1);
        break;
    case 2:
        std::snprintf(text, sizeof text, "Born %02d/%02d/2025", label % 28 + 1, label % 12 + 1);
        break;
    default:
        std::snprintf(text, sizeof text, "Pen %d, row %d", label % 40 + 1, label % 7 + 1);
        break;
    }
    return text;
}

class CCageCardJob : public CPrintJobMixin {
public:
    explicit CCageCardJob(int labels) : m_nLabels(labels) {}
    BOOL PrintCopy() override
    {
        CDC* pDC = GetPrinterDC();
        const benchprint::CBodyFont font(pDC, "Times New Roman,10");
        m_nLineHeight = font.LineHeight();
        for (int i = 0; i < m_nLabels && !IsStopped(); ++i) {
            m_nCurY = GetBodyRect().bottom;  // one record per label
            int y = GetCurrentY();
            for (int line = 0; line < kLinesPerLabel; ++line) {
                const std::string text = LabelLine(i, line);
                pDC->TextOut(GetBodyRect().left, y, text.c_str());
                y += m_nLineHeight;
            }
            m_nCurY = y;
        }
        return !IsStopped();
    }
    int m_nLabels;
    int m_nLineHeight = 0;
};

}  // namespace

int main()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp ? tmp : "/tmp";
    CRegDoc doc;
    auto* sheets = new CLabelSheetTypeMapMgr;
    doc.ReplaceConfigObjectMapMgr(CRegDoc::configLabelSheets, sheets);
    sheets->CreateDefaults(0);
    CPrinterConfig config;
    config.SetDeviceName(PdfPrinterName());
    config.SetDriverName("PDF file");
    config.SetPortName("FILE:");
    config.SetDevMode(benchprint::PdfSettings());
    config.SetLabelSheetTypeName("Avery L7160");
    config.m_left = config.m_top = config.m_right = config.m_bottom = CDecimal();
    CString error;
    CPrinterData* pData = CPrinterData::GetForConfig(&doc, config, 0, error);
    if (!pData) {
        std::printf("no printer data: %s\n", error.GetString());
        return 1;
    }
    std::printf("print_bench: labels of 4 lines on Avery L7160 (%d per sheet) at %d dpi, to PDF\n",
                pData->GetLabelsPerSheet(), pData->m_nResX);
    std::printf("%8s %12s %12s %7s %-8s %10s\n", "labels", "engine ms", "writer ms", "ratio", "(<= 2)", "maxrss KB");
    long peakAt1000 = 0, peakAt5000 = 0;
    // A sheet's worth first, not shown: the first job of the process sets up the fonts and the
    // printer, which the writer after it finds done, and would count for the engine alone.
    constexpr int kWarmUpLabels = 21;
    for (int labels : {kWarmUpLabels, 1000, 5000, 1000}) {
        const std::string enginePdf = dir + "/print_bench_engine.pdf";
        const std::string writerPdf = dir + "/print_bench_writer.pdf";
        pData->SetOutputFile(enginePdf.c_str());
        CCageCardJob job(labels);
        Clock::time_point t = Clock::now();
        const BOOL ok = job.RunPrintJob(nullptr, nullptr, pData, 1, "Cage Cards", nullptr, nullptr, nullptr, nullptr,
                                        PRINTJOB_LABELS_ALLOWED, labels);
        const double engineMs = Ms(t);

        // The same texts at the same places, straight through the writer.
        const int perSheet = pData->GetLabelsPerSheet();
        const int lineHeight = job.m_nLineHeight;
        t = Clock::now();
        WritePlacedTextsToPdf(
            writerPdf.c_str(), pData->m_paperWidth.ToDouble(), pData->m_paperHeight.ToDouble(), pData->m_nResX,
            "Times New Roman", 10 * pData->m_nResY / 72, [&](int page, std::vector<SPlacedText>& texts) {
                const int first = page * perSheet;
                if (first >= labels)
                    return FALSE;
                for (int i = first; i < labels && i < first + perSheet; ++i) {
                    const CRect& r = pData->m_contentRects[size_t(i - first)];
                    for (int line = 0; line < kLinesPerLabel; ++line)
                        texts.push_back({r.left - pData->m_pageRect.left,
                                         r.top - pData->m_pageRect.top + line * lineHeight, LabelLine(i, line)});
                }
                return TRUE;
            });
        const double writerMs = Ms(t);
        if (labels == kWarmUpLabels)
            continue;
        const long peak = MaxRssKb();
        if (peakAt1000 == 0)
            peakAt1000 = peak;
        else if (labels == 5000)
            peakAt5000 = peak;
        std::printf("%8d %12.1f %12.1f %7.2f %-8s %10ld%s\n", labels, engineMs, writerMs, engineMs / writerMs,
                    benchfigures::GoalMark(engineMs / writerMs <= 2), peak, ok ? "" : "  (job failed)");
        std::printf("         pages: engine %d, writer %d\n", benchprint::PdfPages(enginePdf),
                    benchprint::PdfPages(writerPdf));
    }
    // The peak of the process only grows: what 5,000 labels add to the peak of the first 1,000.
    const double grew = peakAt1000 > 0 ? 100.0 * double(peakAt5000 - peakAt1000) / double(peakAt1000) : 0.0;
    std::printf("peak memory %ld KB at 1,000 labels, %ld KB at 5,000: %+.1f %% (goal: no growth with the labels, "
                "at most +10 %%) %s\n",
                peakAt1000, peakAt5000, grew, benchfigures::GoalMark(grew <= 10));
    CPrinterData::Unregister(pData);
    return 0;
}
