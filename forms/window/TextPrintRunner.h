// Texts printed through the print-job engine: CPrintJobTextTarget offers a running job's
// services to the code that prints texts line by line (ui/print), with the database's
// "Text Form" style as the font; InstallTextPrintRunner makes the text dialogs' jobs run on
// printer/paper configurations through the engine.
#pragma once

#include "ui/print/TextPrintJob.h"

#include "print/PrintJob.h"

class CRegDoc;
class CPrinterData;

class CPrintJobTextTarget : public CTextPrintTarget {
public:
    CPrintJobTextTarget(CPrintJobMixin& job, const CRegDoc* pDoc) : m_job(job), m_pDoc(pDoc) {}

    CDC* GetPrinterDC() override { return m_job.GetPrinterDC(); }
    int GetCurrentY(BOOL* pNewLabel) override { return m_job.GetCurrentY(pNewLabel); }
    void EnsureSpace(int nHeight) override { m_job.EnsureSpace(nHeight); }
    void SetCurrentY(int y) override { m_job.m_nCurY = y; }
    CRect GetBodyRect() const override { return m_job.GetBodyRect(); }
    BOOL IsStopped() const override { return m_job.IsStopped(); }
    BOOL IsCancelRequested() override { return m_job.IsCancelRequested(); }
    void PumpMessages() override { m_job.PumpMessages(); }
    void ShowStatus(LPCTSTR text) override { m_job.ShowStatus(text); }
    void SetOutputTitle(LPCTSTR title) override;
    // The header-left text the job's GetHeaderLeftText gives from now on.
    void SetHeaderLeftText(const CString& text) override { m_strHeaderLeft = text; }
    const CString& GetHeaderLeftText() const { return m_strHeaderLeft; }
    void SelectTextFont() override;
    void RestoreTextFont() override;

private:
    CPrintJobMixin& m_job;
    const CRegDoc* m_pDoc;
    CString m_strHeaderLeft;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
    COLORREF m_oldColour = 0;
    BOOL m_bSelected = FALSE;
};

// The printer data of the document's named configuration (the default configuration's values
// when it has none); null with the reason in error. Release it with CPrinterData::Unregister.
CPrinterData* GetPrinterDataForConfigName(const CRegDoc* pDoc, const CString& name, CString& error);

// The text dialogs' jobs run through the engine on their printer/paper configuration.
void InstallTextPrintRunner();
