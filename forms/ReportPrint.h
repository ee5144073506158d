// A report printed as a print job: the remembered settings of the report dialog, the job that
// draws the report's copies (its bands only on the pages of the first columns), and the print
// run behind the dialog's "Print..." button.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "forms/ReportPrinter.h"
#include "print/PrintJob.h"

#include <vector>

class CReg;
class CWnd;

// What the report dialog remembers per register ("ReportData"): "a", layout name, title, page
// numbers, date/time.
struct CReportSettings {
    CString m_strLayoutName;
    CString m_strTitle;
    BOOL m_bPageNumbers = TRUE;
    BOOL m_bDateTime = TRUE;

    CString ToString() const;
    // Anything but exactly 5 items beginning "a" with two readable flags gives the defaults.
    void FromString(const CString& text);
};

class CReportPrintRun : public CPrintJobMixin {
public:
    CReportPrintRun(CReg& reg, const CReportLayout& layout, std::vector<int> entries, int nBalanceType, BOOL bColour);
    ~CReportPrintRun() override;

    BOOL PrintCopy() override;
    // The title, date/time, page number and footer go on the pages of the first columns only.
    CString GetHeaderLeftText() override;
    CString GetHeaderCentreText() override;
    CString GetHeaderRightText() override;
    CString GetFooterText() override;

    CReportPrinter& GetPrinter() { return m_printer; }

private:
    class CJob;
    CReportPrinter m_printer;
    std::unique_ptr<CJob> m_pJob;
};

// The report of the records (in the scope's order) with the settings: the layout and its
// printer/paper configuration are looked up, the job runs. A missing or unreadable layout or
// configuration, or a printer that cannot be used, is said in a message. TRUE when the job
// printed every copy.
BOOL PrintReport(CReg& reg, const CReportSettings& settings, int copies, std::vector<int> entries, int nBalanceType,
                 CWnd* pParent);
