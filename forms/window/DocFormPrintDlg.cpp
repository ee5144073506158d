// Map: construction and the form's definition; loading the form and its printer; OK and the
// job; one copy record by record and page by page; the save dialog's exchange.
#include "forms/window/DocFormPrintDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/FileKinds.h"
#include "foundation/Machine.h"
#include "foundation/MsgBox.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "ui/MyDDX.h"

#include "forms/DocFormMapMgr.h"
#include "forms/RectAncBox.h"
#include "forms/WatermarkMemory.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormQuestions.h"
#include "print/PrintJob.h"
#include "print/PrinterData.h"

#include <algorithm>

namespace {

// Judges the picture format by the extension alone, in either case: "Card.JPG" gives
// FILEKIND_JPEG. A name without a dot, or with another extension, gives FILEKIND_NONE. RunJob
// passes the result on to the image-file device.
int ImageKindOf(const CString& file)
{
    // The last dot counts, so "litter.v2.png" yields "png" and not "v2.png".
    const int dot = file.ReverseFind('.');
    CString ext = dot >= 0 ? file.Mid(dot + 1) : CString();
    ext.MakeLower();
    if (ext == "jpg" || ext == "jpe" || ext == "jpeg")
        return FILEKIND_JPEG;
    if (ext == "png")
        return FILEKIND_PNG;
    if (ext == "bmp")
        return FILEKIND_BMP;
    return FILEKIND_NONE;
}

// The first page file of the name that exists already ("name_1.png" ... and, for several
// records, "name_1_1.png" ...); empty when there is none.
CString FindNumberedPageFile(const CString& file)
{
    CString folder, name, base, extension;
    SplitPath(file, &folder, &name);
    if (!SplitExtension(name, &base, &extension))
        base = name;
    // Builds the full name for one numbered part: with "C:\Out\page.png" the part "_1" gives
    // "C:\Out\page_1.png". A name given without a folder stays without one.
    auto path = [&](const CString& part) {
        const CString leaf = base + part + "." + extension;
        return folder.IsEmpty() ? leaf : AppendPath(folder, leaf);
    };
    // Pages and records are numbered from 1 without gaps: looking at the first few is enough.
    constexpr int kLooked = 20;
    // Here a is either the page of a single record ("page_2.png") or the record of several
    // ("page_2_1.png"), so both spellings are tried for each number before the next. The file
    // returned is just the first one met, and more may exist.
    for (int a = 1; a <= kLooked; ++a) {
        CString part;
        part.Format("_%d", a);
        if (FileExists(path(part)))
            return path(part);
        part.Format("_%d_1", a);
        if (FileExists(path(part)))
            return path(part);
    }
    return CString();
}

}  // namespace

CDocFormPrintDlg::CDocFormPrintDlg(UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& formName,
                                   const CString& definition, CRegIndex* pIndex, int nEntry, int nRequest)
    : CFormPrintDlg(nIDTemplate, pParent, pIndex, nEntry, nRequest, formName, definition), m_pFormReg(pReg)
{
    // A definition handed in by the caller wins over the register's, so a form can be printed as
    // it stands in the caller. The lookup by name is for callers that pass none.
    if (m_strFormDefinition.IsEmpty())
        m_strFormDefinition = LookUpDocFormDefinition(pReg, formName);
}

// Gives back the registration taken in LoadFormAndPrinter. The pointer is null here when no
// printer was ever loaded.
CDocFormPrintDlg::~CDocFormPrintDlg()
{
    CPrinterData::Unregister(m_pPrinterData);
}

// Replaces the contents of m_form with the stored definition. It runs when the dialog loads its
// printer and again for each record in PrintCopy, so anything set on m_form in between is lost and
// must be set again after it.
BOOL CDocFormPrintDlg::LoadFormDefinition()
{
    // No definition is a quiet FALSE, while one that cannot be read is also reported to the user.
    if (m_strFormDefinition.IsEmpty())
        return FALSE;
    if (!m_form.LoadFromString(m_strFormDefinition)) {
        WarningMsg(nullptr, 0, "Invalid form data for '%s'", m_strFormName);
        return FALSE;
    }
    // The pages print as the form view shows them.
    if (!m_strViewOption.IsEmpty())
        m_form.SetViewOption(m_strViewOption, m_nViewOption, m_pFormReg ? m_pFormReg->GetDoc() : nullptr);
    return TRUE;
}

// Follows the chain from the form's definition to its printer configuration's name, to that
// configuration's text in the document's map, to registered printer data. m_pPrinterData is set
// when the whole chain holds.
BOOL CDocFormPrintDlg::LoadFormAndPrinter()
{
    // Without a usable form there is no printer to look for, yet the dialog may stay open, hence
    // TRUE. Callers therefore can't take TRUE to mean that m_pPrinterData is set, and RunJob tests
    // the pointer as well.
    if (!LoadFormDefinition())
        return TRUE;
    CRegDoc* pDoc = m_pFormReg ? m_pFormReg->GetDoc() : nullptr;
    CRegDocConfigObjectMapMgr* printers = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
    const CString configName = m_form.m_data.m_printerConfig;
    CString text;
    // Three failures share this warning: no document to ask, a configuration name that is not in
    // the map, and a configuration text that does not load.
    if (!printers || !printers->m_definitions.Lookup(configName, text) || !m_printerConfig.LoadFromString(text)) {
        WarningMsg(nullptr, 0, "Form '%s' uses invalid printer '%s' ", m_strFormName, configName);
        return FALSE;
    }
    // The previous registration goes before a new one is asked for, so a repeated load holds at
    // most one, and the destructor has just that one to give back.
    CPrinterData::Unregister(m_pPrinterData);
    m_pPrinterData = nullptr;
    CString error;
    m_pPrinterData = CPrinterData::GetForConfig(pDoc, m_printerConfig, m_form.m_data.m_printerFlags, error);
    if (!m_pPrinterData) {
        PrinterInitErrorMsg(configName, error);
        return FALSE;
    }
    return TRUE;
}

void CDocFormPrintDlg::ShowPrinterDetails()
{
    // Controls that the dialog's template lacks are skipped, so templates with fewer details can
    // share this method.
    auto set = [&](int id, const CString& text) {
        if (CWnd* w = GetDlgItem(id))
            w->SetWindowText(text);
    };
    // With no printer loaded the texts are emptied, which also clears what an earlier form's
    // printer left there.
    const BOOL bData = m_pPrinterData != nullptr;
    set(IDC_DOCFORM_PRINT_PRINTER,
        bData ? FormatPrinterDescription(m_pPrinterData->m_strDevice, m_pPrinterData->m_strPort) : CString());
    set(IDC_DOCFORM_PRINT_PAPER_BIN, bData ? m_pPrinterData->m_strPaperSource : CString());
    set(IDC_DOCFORM_PRINT_PAPER_SIZE, bData ? m_pPrinterData->m_strPaperSize : CString());
    set(IDC_DOCFORM_PRINT_PAPER_TYPE, bData ? m_pPrinterData->m_strPaperType : CString());
}

BOOL CDocFormPrintDlg::OnInitDialog()
{
    const BOOL result = CFormPrintDlg::OnInitDialog();
    // The base class has set up the dialog by now. A printer that fails to load ends it at once
    // with 3, which is neither IDOK (1) nor IDCANCEL (2), so the caller of DoModal can tell the
    // cases apart. The user has been warned already.
    if (!LoadFormAndPrinter()) {
        EndDialog(3);
        return TRUE;
    }
    ShowPrinterDetails();
    return result;
}

void CDocFormPrintDlg::OnOK()
{
    // Brings the controls into the members the job reads. When a check fails, the dialog stays
    // open and nothing is printed.
    if (!UpdateData(TRUE))
        return;
    // The parent is noted while the dialog is still up, because the job and its questions need a
    // window to belong to other than this closing one.
    m_pJobParent = GetParent();
    // EndDialog hides the dialog and marks it as finished, but DoModal returns only after this
    // handler does. The whole job therefore runs before the caller goes on, and the caller gets
    // IDOK even when the job fails or is cancelled.
    EndDialog(IDOK);
    if (RunJob() && !m_bSaveMode)
        RememberPrinted();
}

void CDocFormPrintDlg::RememberPrinted()
{
    CConfigObjectMapMgr* forms = m_pFormReg ? m_pFormReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT) : nullptr;
    CRegDocSettings* settings = m_pFormReg && m_pFormReg->GetDoc() ? m_pFormReg->GetDoc()->GetSettings() : nullptr;
    CString definition;
    // A form that is not among the register's own document forms under this name is not
    // remembered, nor is anything when the register has no document or settings.
    if (!forms || !settings || !forms->m_definitions.Lookup(m_strFormName, definition))
        return;
    CRecentlyUsedItems recent = settings->GetMRUDocFormPrint(m_pFormReg->GetRegNo());
    recent.Add(m_strFormName);
    settings->SetMRUDocFormPrint(m_pFormReg->GetRegNo(), recent);
}

BOOL CDocFormPrintDlg::RunJob()
{
    // OnInitDialog normally loaded the printer already, so this is a second try for when it did
    // not. The separate test below catches the load that returned TRUE because there was no form
    // definition.
    if (!m_pPrinterData && !LoadFormAndPrinter())
        return FALSE;
    if (!m_pPrinterData)
        return FALSE;
    CString title;
    title.Format("%s - %s", ExpandTerms("~AppName~").GetString(), m_strFormName.GetString());
    if (CDocFormView::IsDesignMode())
        title += " (design mode)";
    const CEntIterator records = m_scope.MakeIterator();
    const int total = records.GetCount();
    CUnreliableEnts damaged;
    // The chosen records are gone through once before printing starts, and the result is set for
    // the document ahead of the first page.
    damaged.NoteEach(records);
    CRegDoc* pDoc = m_pFormReg ? m_pFormReg->GetDoc() : nullptr;
    SetUnreliableEnts(damaged, pDoc);
    // Points into the document's own text style map, not at a copy, and stays null when there is
    // no document or no style list.
    const CMapStringToString* styles = nullptr;
    if (CRegDocConfigObjectMapMgr* list = pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configTextStyles) : nullptr)
        styles = &list->m_definitions;
    // Printing goes straight to the registered printer with the number of copies asked for. Saving
    // continues below with a picture device and a single copy.
    if (!m_bSaveMode)
        return RunPrintJob(styles, m_pJobParent, m_pPrinterData, m_nCopies, title, "", "", "", "",
                           PRINTJOB_LABELS_ALLOWED, total);
    // A page picture larger than the computer can comfortably hold is refused before it is made.
    static const int kPresetDpi[10] = {0, 0, 0, 0, 0, 75, 150, 300, 600, 1200};
    // Indexed by the entry chosen in the size list of the save dialog, so both must keep the same
    // order. Entries 0 to 4 fit a pixel size and have no dpi, shown as 0; entry 7, "300 dpi",
    // gives 300. An index outside the table counts as 75.
    const int dpi = m_nSizePreset >= 0 && m_nSizePreset < 10 ? kPresetDpi[m_nSizePreset] : 75;
    const unsigned long long bytes = PagePictureBytes(m_pPrinterData->m_paperWidth.ToDouble(),
                                                      m_pPrinterData->m_paperHeight.ToDouble(), dpi, m_nMargin);
    // The text gives the size in units of 1048576 bytes: a picture of 157286400 bytes is reported
    // as 150.0Mb.
    if (bytes > WatermarkMemoryLimit(GetPhysicalMemoryMB())) {
        CString reason;
        reason.Format("a page picture of %.1fMb is more than this computer's picture memory allows",
                      double(bytes) / 1048576.0);
        WarningMsg(nullptr, 0, "Error - %s", reason);
        return FALSE;
    }
    // A local device modelled on the real printer's data. It has to outlive RunPrintJob, which
    // draws through its address. An empty error text means that it was set up.
    CPrinterData device;
    const CString error = device.InitForImageFile(*m_pPrinterData, m_strFile, ImageKindOf(m_strFile), m_nSizePreset,
                                                  m_nMargin, m_bPaperEdge, m_background);
    if (!error.IsEmpty()) {
        WarningMsg(nullptr, 0, "Error - %s", error);
        return FALSE;
    }
    return RunPrintJob(styles, m_pJobParent, &device, 1, title, "", "", "", "", 0, total);
}

// Draws the chosen records once, in order. For each it reloads and binds the form, collects the
// answers, lays the form out for the page body and draws the part of it that falls on each page.
// FALSE means that the job was stopped or cancelled or that a step failed.
BOOL CDocFormPrintDlg::PrintCopy()
{
    CEntIterator records = m_scope.MakeIterator();
    const int n = records.GetCount();
    int k = 0;
    CDC* pDC = GetPrinterDC();
    CPrinterData* pData = GetPrinterData();
    if (!pDC || !pData || !m_pFormReg)
        return FALSE;
    for (int entry = records.First(); entry != ENTRY_NONE; entry = records.Next()) {
        if (IsCancelRequested())
            break;
        // Lets waiting window messages through, so that a click on Cancel during a long job
        // arrives and is seen by the test at the next record.
        CPrintJobMixin::PumpMessages();
        // With several records, the third gets the title part "_3", which keeps its pages apart
        // from the others'. A single record gets no such part. FindNumberedPageFile looks for both
        // kinds of name.
        if (n > 1) {
            CString part;
            part.Format("_%d", k + 1);
            pData->SetOutputTitle(part);
        }
        ShowStatus("Printing " + m_pFormReg->GetEntName(entry));
        // Starting from the definition again rids the form of the previous record's binding,
        // answers and layout.
        if (!LoadFormDefinition())
            return FALSE;
        m_form.BindRecord(m_pFormReg, DWORD(entry));
        ApplyRememberedViewOption();
        // Merge fields ask their questions for this record now; Cancel ends the job.
        if (!CollectPrintTimeData(m_form, pDC, m_pFormReg, DWORD(entry), GetQuestionParent(),
                                  ExpandTerms(m_strFormName), TRUE, FALSE))
            return FALSE;
        // A page must be under way before its body can be measured for the layout. Starting one
        // can also end the job, hence the test right after it.
        EnsurePage();
        if (IsStopped())
            return FALSE;
        const CRect body = GetBodyRect();
        if (!m_form.Layout(m_pFormReg, pDC, body.Width(), body.Height(), FALSE))
            return FALSE;
        // A form that lays out to no pages still takes one sheet; the test on the page count below
        // leaves that sheet undrawn.
        const int pages = std::max(1, m_form.GetPageCount());
        for (int j = 0; j < pages; ++j) {
            EnsurePage();
            if (IsStopped())
                return FALSE;
            const CRect R = GetBodyRect();
            // The form is laid out as one tall strip, and page j shows the band starting at j body
            // heights. With a body 1000 high, a box from 950 to 1100 shows its first 50 units at
            // the foot of page 0 and the other 100 at the top of page 1.
            const int y0 = j * R.Height();
            if (j < m_form.GetPageCount()) {
                // The watermark first, under everything else.
                m_watermark.Draw(pDC, m_form, GetLabelRect(), R, GetLabelRect(), pData->m_nResX, pData->m_nResY,
                                 ChooseWatermarkBits(m_form.m_data, TRUE, pData->m_nColourBits));
                const RECT band{0, y0, R.Width(), y0 + R.Height()};
                for (int i = 0; i < m_form.GetBoxCount(); ++i) {
                    CBox* box = m_form.GetBox(i);
                    RECT v;
                    if (!::IntersectRect(&v, &box->m_rect, &band))
                        continue;
                    // F is the whole box moved onto the page, and may stick out above or below it;
                    // v is the part within the band. The box is drawn to the size of F but clipped
                    // to v, so a box split over two pages joins up.
                    RECT F = box->m_rect;
                    ::OffsetRect(&F, R.left, R.top - y0);
                    ::OffsetRect(&v, R.left, R.top - y0);
                    RECT c;
                    if (!::IntersectRect(&c, &v, &R) || !::IntersectRect(&c, &c, &F))
                        continue;
                    CBoxDrawRequest req;
                    req.context = m_pFormReg;
                    req.pDC = pDC;
                    req.target = F;
                    req.clip = c;
                    req.flags = 9;
                    req.value1 = pData->m_bMonochrome ? BOXCOLOUR_OFF : 0;
                    // The clip region can only shrink by intersection, so the saved state is
                    // restored after each box. Otherwise later boxes would be cut to the earlier
                    // ones.
                    const int saved = pDC->SaveDC();
                    pDC->IntersectClipRect(&c);
                    box->DrawBox(req);
                    pDC->RestoreDC(saved);
                }
                // Drawn after the boxes, so the border lies over them.
                m_form.DrawPageBorder(pDC, CPoint(0, 0), R, R);
            }
            // The page is full: the next page or record starts on a new sheet.
            m_nCurY = R.bottom;
        }
        ++k;
        // Long runs let go of loaded records after every 100th one, so that memory use does not
        // grow with the number printed.
        if (k % 100 == 0)
            m_pFormReg->TrimResidentEnts(FALSE);
    }
    return !IsStopped() && !IsCancelRequested();
}

void CDocFormPrintDlg::ApplyRememberedViewOption()
{
    // A choice the form view handed over stands (it is the one remembered, or newer).
    if (!m_strViewOption.IsEmpty())
        return;
    CRegDoc* pDoc = m_pFormReg->GetDoc();
    const CRegDocSettings* settings = pDoc ? pDoc->GetSettings() : nullptr;
    CBoxViewOption option;
    // Without settings, or with a form that offers no values to choose from, the form keeps the
    // option it was loaded with.
    if (!settings || !m_form.GetViewOptions(option, pDoc) || option.m_values.GetSize() == 0)
        return;
    const int value = int(settings->GetDocViewOption(m_pFormReg->GetRegNo(), option.m_name, UINT(option.m_value)));
    m_form.SetViewOption(option.m_name, value, pDoc);
}

CWnd* CDocFormPrintDlg::GetQuestionParent() const
{
    if (CPrintJobStatus* status = GetCurrentPrintJobStatus())
        if (CWnd* w = status->GetWindow())
            return w;
    // A parent object whose window no longer exists is passed over.
    if (m_pJobParent && m_pJobParent->GetSafeHwnd())
        return m_pJobParent;
    return AfxGetMainWnd();
}

// ---- Save Form As ---------------------------------------------------------------------------------

CDocFormSaveDlg::CDocFormSaveDlg(UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& formName,
                                 const CString& definition, CRegIndex* pIndex, int nEntry, int nRequest)
    : CDocFormPrintDlg(nIDTemplate, pReg, pParent, formName, definition, pIndex, nEntry, nRequest)
{
    // Set after the base constructor, which does not look at it. OnOK and RunJob read it later to
    // choose the picture device and to leave the recently printed list alone.
    m_bSaveMode = TRUE;
}

void CDocFormSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocFormPrintDlg::DoDataExchange(pDX);
    DDX_IntRange(pDX, IDC_DOCFORM_SAVE_MARGIN, m_nMargin, 0, 600, DDXINT_REQUIRED);
    // The spin button's range repeats the 0 to 600 that the margin field is checked against, so
    // change the two together.
    if (CWnd* spin = GetDlgItem(IDC_DOCFORM_SAVE_MARGIN_SPIN); spin && !pDX->m_bSaveAndValidate)
        spin->SendMessage(UDM_SETRANGE32, 0, 600);
    DDX_Check(pDX, IDC_DOCFORM_SAVE_PAPER_EDGE, m_bPaperEdge);
    CString caption;
    GetWindowText(caption);
    DDX_BrowseFileButton(pDX, IDC_DOCFORM_SAVE_FILE, m_browse, 1,
                         "This is the name of the bitmap file(s) to be generated. If the displayed form has more than "
                         "one page, multiple files will be created with suffix _1, _2 etc.",
                         caption, FILEKIND_BMP);
    DDX_Text(pDX, IDC_DOCFORM_SAVE_FILE, m_strFile);
    if (pDX->m_bSaveAndValidate) {
        DDV_FileName(pDX, IDC_DOCFORM_SAVE_FILE, m_strFile, FILEKIND_BMP, DDVFN_REQUIRED | DDVFN_FORWRITING);
        // The pages go to numbered files beside the name; those would be replaced without a word.
        const CString existing = FindNumberedPageFile(m_strFile);
        // Answering No fails the exchange, so UpdateData in OnOK returns FALSE and the dialog
        // stays open for another name.
        if (!existing.IsEmpty() &&
            !YesNoMsgDefaultNo(nullptr, 0, "'%s' already exists.\n\nDo you want to replace the existing picture files?",
                               existing))
            pDX->Fail();
    }
    if (auto* size = static_cast<CComboBox*>(GetDlgItem(IDC_DOCFORM_SAVE_SIZE))) {
        if (pDX->m_bSaveAndValidate) {
            // GetCurSel gives -1 when nothing is selected, which becomes entry 0.
            m_nSizePreset = std::max(0, size->GetCurSel());
        } else {
            // The labels go in once, as the exchange may run again on the same list. Their order
            // fixes the meaning of m_nSizePreset and has to match the dpi table in RunJob.
            if (size->GetCount() == 0)
                for (const char* label :
                     {"Fit within 640x480", "Fit within 800x600", "Fit within 1024x768", "Fit within 1280x1024",
                      "Fit within 1600x1200", "75 dpi", "150 dpi", "300 dpi", "600 dpi", "1200 dpi"})
                    size->AddString(label);
            size->SetCurSel(std::clamp(m_nSizePreset, 0, 9));
        }
    }
    DDX_ColourButton(pDX, IDC_DOCFORM_SAVE_BACKGROUND, m_backgroundButton, "This is the background 'paper' ~colour~.",
                     nullptr);
    DDX_Colour(pDX, IDC_DOCFORM_SAVE_BACKGROUND, m_background);
}
