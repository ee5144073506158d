/*
 * Runs text print requests on the print-job engine and gives the printing code its font and
 * colour. RunRequest gets printer data for the named configuration, wraps the request in a
 * CTextRequestJob and starts the engine, whose PrintCopy passes the job's text target to the
 * request's callback. Printer data has to be given back with Unregister, which both service
 * functions do when they have finished with it. The text font is selected and restored in pairs
 * around the drawing.
 */
#include "forms/window/TextPrintRunner.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/MsgBox.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/UnreliableEnts.h"

#include "forms/TextForm.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "typeset/TextStyle.h"

// ---- CPrintJobTextTarget ----------------------------------------------------------------------

void CPrintJobTextTarget::SetOutputTitle(LPCTSTR title)
{
    if (CPrinterData* pData = m_job.GetPrinterData())
        pData->SetOutputTitle(title);
}

void CPrintJobTextTarget::SelectTextFont()
{
    CDC* pDC = GetPrinterDC();
    // A second selection without a restore would save this object's own font as the old one, so
    // the flag turns it into a no-op.
    if (!pDC || m_bSelected)
        return;
    CTextStyle style;
    GetTextFormStyle(m_pDoc, style);
    LOGFONT lf{};
    // The font of an earlier selection is deleted so that m_font can be created afresh; the
    // restore has already taken it out of the device context.
    m_font.DeleteObject();
    style.CreateFont(pDC, lf, m_font, nullptr, 1.0);
    m_pOldFont = pDC->SelectObject(&m_font);
    // The automatic colour is worked out from the device context; any other colour is used as it
    // is.
    const COLORREF colour = style.m_effects.m_colour == AUTO_COLOUR ? GetAutoTextColour(pDC) : style.m_effects.m_colour;
    m_oldColour = pDC->SetTextColor(colour);
    m_bSelected = TRUE;
}

void CPrintJobTextTarget::RestoreTextFont()
{
    CDC* pDC = GetPrinterDC();
    if (!pDC || !m_bSelected)
        return;
    // The old font goes back first, because a GDI font must not be deleted while it is selected.
    pDC->SelectObject(m_pOldFont);
    pDC->SetTextColor(m_oldColour);
    m_bSelected = FALSE;
}

// ---- Printer data -------------------------------------------------------------------------------

CPrinterData* GetPrinterDataForConfigName(const CRegDoc* pDoc, const CString& name, CString& error)
{
    CPrinterConfig config;
    CString stored;
    const CRegDocConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
    // A configuration that is missing or does not read: the default one's values.
    if (!pPrinters || !pPrinters->m_definitions.Lookup(name, stored) || !config.LoadFromString(stored))
        config.Reset();
    return CPrinterData::GetForConfig(pDoc, config, 0, error);
}

// ---- The runner ---------------------------------------------------------------------------------

namespace {

// A job of one text request on the engine.
class CTextRequestJob : public CPrintJobMixin {
public:
    // The request is kept by reference and must outlive the job. The target only stores its
    // reference to the job here, so passing *this during construction is harmless.
    explicit CTextRequestJob(const CTextPrintJobRequest& request) : m_request(request), m_target(*this, request.pDoc)
    {
        m_target.SetHeaderLeftText(request.strHeaderLeft);
    }
    // A request without a callback prints nothing and counts as a success.
    BOOL PrintCopy() override { return m_request.printCopy ? m_request.printCopy(m_target) : TRUE; }
    // Read from the target and not from the request, so a callback that sets another header text
    // changes what later calls give.
    CString GetHeaderLeftText() override { return m_target.GetHeaderLeftText(); }

private:
    const CTextPrintJobRequest& m_request;
    CPrintJobTextTarget m_target;
};

void WarnPrinterError(const CString& name, const CString& error)
{
    PrinterInitErrorMsg(name, error);
}

BOOL RunRequest(const CTextPrintJobRequest& request)
{
    CString error;
    CPrinterData* pData = GetPrinterDataForConfigName(request.pDoc, request.strPrinterConfig, error);
    if (!pData) {
        WarnPrinterError(request.strPrinterConfig, error);
        return FALSE;
    }
    CTextRequestJob job(request);
    // A text drawn from the document's records warns of each damaged one it reads.
    if (request.pDoc)
        job.SetUnreliableEnts(CUnreliableEnts(), request.pDoc);
    const BOOL bResult = job.RunPrintJob(GetTextStyleMap(request.pDoc), request.pParent, pData, request.nCopies,
                                         request.strDocName, request.strHeaderLeft, request.strHeaderCentre,
                                         request.strHeaderRight, request.strFooter, request.dwFlags, request.nItems);
    // Released only after the job has returned, since the job prints with it.
    CPrinterData::Unregister(pData);
    return bResult;
}

BOOL SetUpPrinter(CRegDoc* pDoc, const CString& name, CTextPrinterInfo& info, CString& error)
{
    CPrinterData* pData = GetPrinterDataForConfigName(pDoc, name, error);
    // No message is shown here; the caller gets the reason in error.
    if (!pData)
        return FALSE;
    info.strDescription = FormatPrinterDescription(pData->m_strDevice, pData->m_strPort);
    info.strPaperBin = pData->m_strPaperSource;
    info.strPaperSize = pData->m_strPaperSize;
    info.strPaperType = pData->m_strPaperType;
    CPrinterData::Unregister(pData);
    return TRUE;
}

}  // namespace

void InstallTextPrintRunner()
{
    CTextPrintServices services;
    services.runJob = &RunRequest;
    services.setUpPrinter = &SetUpPrinter;
    SetTextPrintServices(std::move(services));
}
