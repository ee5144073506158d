// Map: the printer/paper controls and their sample; the watermark controls (exchange, the
// enabling that follows the picture, the memory check); the dialog and the page of each set of
// controls, one template a set; the sheet; ShowDocFormProperties.
#include "forms/window/DocFormPropertiesDlgs.h"

#include "platform/gdi/Picture.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/WindowDC.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/FileKinds.h"
#include "foundation/Machine.h"
#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "ui/ExchangeRefusal.h"
#include "ui/MyDDX.h"
#include "ui/config/ConfigObjectRefCtrls.h"

#include "forms/WatermarkMemory.h"
#include "forms/window/FrameCtrls.h"
#include "print/PrinterConfig.h"

namespace {

CString Titled(BOOL bForm, LPCTSTR title)
{
    // With bForm FALSE, "Watermark" becomes "Template - Watermark".
    return bForm ? CString(title) : CString("Template - ") + title;
}

CComboBox* Combo(CWnd* owner, int id)
{
    return owner ? static_cast<CComboBox*>(owner->GetDlgItem(id)) : nullptr;
}

// Adds the labels, separated by commas, to a list that is still empty, so that a repeated exchange
// doesn't double them.
void FillOnce(CComboBox* combo, LPCTSTR labels)
{
    if (!combo || combo->GetCount() > 0)
        return;
    const CString text(labels);
    // For "Not Tiled,Tiled" the first pass adds "Not Tiled" and moves start past the comma. The
    // second finds no comma, takes the text's end instead and adds "Tiled", which puts start
    // beyond the length and ends the loop.
    for (int start = 0; start <= text.GetLength();) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        combo->AddString(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

// Exchanges a list's position with an int. The stored value is the position itself, so the order
// of the labels must not change once forms have been saved with them. A template without the
// control leaves the value untouched.
void ExchangeChoice(CDataExchange* pDX, CWnd* owner, int id, int& value, LPCTSTR labels)
{
    CComboBox* combo = Combo(owner, id);
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        // No selection (-1) is stored as 0, the first label.
        value = std::max(0, combo->GetCurSel());
        return;
    }
    // The labels must be in the list before a position in it can be selected.
    FillOnce(combo, labels);
    combo->SetCurSel(value);
}

}  // namespace

// ---- Printer/paper controls ---------------------------------------------------------------------

void CDocFormPrinterPaperCtrls::Prepare(CWnd* pOwner, CReg* pReg, BOOL bForm, const CDocForm& form)
{
    m_pOwner = pOwner;
    m_pReg = pReg;
    m_bForm = bForm;
    m_ref.m_pDoc = pReg ? pReg->GetDoc() : nullptr;
    // Keeps the form as it was when the dialog opened, as text. RefreshSample builds each sample
    // from it, so trying out printers never touches the form being edited.
    m_strSampleDefinition = form.SaveToString();
    // Holds back sample updates while the controls are being filled. CreateSample lifts it.
    m_bInitialising = TRUE;
}

void CDocFormPrinterPaperCtrls::CreateSample()
{
    // The template's placeholder gives the sample its place and size. It is then hidden and a real
    // form window is created over it.
    CWnd* placeholder = m_pOwner ? m_pOwner->GetDlgItem(IDC_DOCFORM_SAMPLE) : nullptr;
    if (placeholder && m_pReg) {
        CRect rect;
        placeholder->GetWindowRect(&rect);
        m_pOwner->ScreenToClient(&rect);
        placeholder->ShowWindow(SW_HIDE);
        m_pSample = std::make_unique<CDocFormWnd>(TRUE);
        m_pSample->SetDisplayMode(CDocFormWnd::modeSample, FALSE);
        // The window's id lies 1000 above the placeholder's, so that GetDlgItem can still tell the
        // two apart.
        if (m_pSample->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "Sample", WS_CHILD | WS_VISIBLE, rect,
                                m_pOwner, IDC_DOCFORM_SAMPLE + 1000)) {
            m_pSample->AttachControls(nullptr, nullptr, nullptr, FALSE, FALSE, nullptr, DOCZOOM_WHOLE_PAGE);
            // ENTRY_NONE shows the form without a particular record.
            m_pSample->SetRecord(m_pReg, ENTRY_NONE);
            RefreshSample();
        } else {
            // Dropping the object makes RefreshSample return at once, and the dialog works on
            // without a sample.
            m_pSample.reset();
        }
    }
    // Done whether or not a sample could be made.
    m_bInitialising = FALSE;
}

// Runs in both directions. The name is copied out of the form, Setup exchanges it with the list,
// and it goes back into the form only when saving. Without a document there are no configurations,
// and the form keeps its name.
void CDocFormPrinterPaperCtrls::DoDataExchange(CDataExchange* pDX, CDocForm& form)
{
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    CRegDocConfigObjectMapMgr* printers = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
    if (!printers)
        return;
    CStringArray fixed;
    printers->GetFixedNames(fixed);
    CString name = form.m_data.m_printerConfig;
    m_ref.Setup(RUNTIME_CLASS(CPrinterConfig), fixed, pDX, IDC_DOCFORM_PRINTER_CONFIG, IDC_DOCFORM_ADJUST_MARGINS, name,
                "Printer/Paper Configuration", "The printer and paper this form prints on.", printers->m_pfnAdd,
                printers->m_pfnEdit, &printers->m_definitions, &printers->m_ids, nullptr, pDoc, 1, 0);
    if (pDX->m_bSaveAndValidate)
        form.m_data.SetPrinterConfigName(name);
}

CString CDocFormPrinterPaperCtrls::GetSelectedConfig()
{
    return m_ref.GetSelectedName();
}

// Loads the kept definition into a temporary form, puts the selected configuration in it and gives
// the result to the sample window as text. A definition that does not load leaves the sample as it
// was.
void CDocFormPrinterPaperCtrls::RefreshSample()
{
    if (!m_pSample || !m_pSample->GetSafeHwnd())
        return;
    CDocForm sample;
    if (!sample.LoadFromString(m_strSampleDefinition))
        return;
    sample.m_data.SetPrinterConfigName(GetSelectedConfig());
    m_pSample->SetFormDefinition(sample.SaveToString(), TRUE);
}

BOOL CDocFormPrinterPaperCtrls::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (id == IDC_DOCFORM_PRINTER_CONFIG && HIWORD(wParam) == CBN_SELCHANGE) {
        // A selection made while the dialog is still being set up is ignored, as CreateSample
        // draws the first sample itself.
        if (!m_bInitialising)
            RefreshSample();
        return FALSE;  // the reference controls see it too
    }
    if (id == IDC_DOCFORM_PRINTER_CONFIGS && HIWORD(wParam) == BN_CLICKED) {
        CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
        CRegDocConfigObjectMapMgr* printers = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
        CString chosen;
        // The list dialog may add, rename or remove configurations, so the names are filled in
        // again with the chosen one selected before the sample is redrawn. Closing it without a
        // choice changes nothing here.
        if (printers && printers->ShowListDialog(pDoc, &chosen, GetSelectedConfig()) && !chosen.IsEmpty()) {
            m_ref.FillNames(chosen);
            RefreshSample();
        }
        return TRUE;
    }
    return FALSE;
}

// ---- Watermark preview -------------------------------------------------------------------------

void CWatermarkPreviewWnd::SetFade(const CDecimal& fade)
{
    // The preview keeps a form of its own just to hold the watermark settings. This setter and the
    // next two change that form and ask for a repaint; the edited form gets its values through the
    // exchange.
    m_form.m_data.m_wmFade = fade;
    Redraw();
}

void CWatermarkPreviewWnd::SetColour(COLORREF colour)
{
    m_form.m_data.m_wmColour = colour;
    Redraw();
}

void CWatermarkPreviewWnd::SetTransparent(BOOL bTransparent)
{
    m_form.m_data.m_wmTransparent = bTransparent ? 1 : 0;
    Redraw();
}

void CWatermarkPreviewWnd::Redraw()
{
    // The settings may arrive before the window exists. They are kept, and show when it is first
    // painted.
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// Gives the picture as the watermark settings make it look, worked out from the preview's own
// form.
const CImage& CWatermarkPreviewWnd::GetShownImage()
{
    // The path is copied in at every call, so the watermark follows whatever file the preview
    // holds now.
    m_form.m_watermarkFile = GetPath();
    const CImage* shown = m_watermark.Get(m_form);
    // When no watermark picture can be made, the base class's plain picture is shown instead.
    return shown ? *shown : CImageWnd::GetShownImage();
}

// ---- Watermark controls ------------------------------------------------------------------------

void CDocFormWatermarkCtrls::DoDataExchange(CDataExchange* pDX, CDocFormData& data)
{
    CWnd* owner = pDX->m_pDlgWnd;
    // Set here as well as in Init, because the first exchange comes before Init.
    m_pOwner = owner;
    // The radio buttons stand for 0, field code, and 1, file. When saving, the button's state is
    // held in this local until the checks have been passed.
    int source = data.m_wmSource ? 1 : 0;
    if (!pDX->m_bSaveAndValidate)
        owner->CheckRadioButton(IDC_WATERMARK_FIELD_CODE_RADIO, IDC_WATERMARK_FILE_RADIO,
                                source ? IDC_WATERMARK_FILE_RADIO : IDC_WATERMARK_FIELD_CODE_RADIO);
    else
        source = owner->IsDlgButtonChecked(IDC_WATERMARK_FILE_RADIO) == BST_CHECKED ? 1 : 0;
    DDX_Text(pDX, IDC_WATERMARK_FIELD_CODE, data.m_wmFieldCode);
    // Each check directly follows the exchange of its own field, so that a refusal points the user
    // to the right control.
    DDV_TextLength(pDX, IDC_WATERMARK_FIELD_CODE, data.m_wmFieldCode, 0, 32767);
    DDX_BrowseFileButton(pDX, IDC_WATERMARK_FILE, m_browse, 0,
                         "Watermark image file name - i.e. a picture that will appear as the background of the form.",
                         "Watermark", FILEKIND_PICTURES);
    DDX_Text(pDX, IDC_WATERMARK_FILE, data.m_wmFile);
    // The user is asked about a missing file only when the file is the source in use. With the
    // field code chosen, an old file name may stay in the disabled field.
    if (pDX->m_bSaveAndValidate)
        DDV_FileName(pDX, IDC_WATERMARK_FILE, data.m_wmFile, FILEKIND_PICTURES, source ? UINT(DDVFN_ASKIFMISSING) : 0u);
    const BOOL bUS = Prefs().m_nAmericanEnglish != 0;
    // The two label lists differ in spelling alone and must keep the same order, because the
    // position is what the form stores: 1 is North in both.
    ExchangeChoice(pDX, owner, IDC_WATERMARK_ALIGN, data.m_wmAlign,
                   bUS ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                       : "Centre,North,South,East,West,North-East,North-West,South-East,South-West");
    ExchangeChoice(pDX, owner, IDC_WATERMARK_TILING, data.m_wmTiling, "Not Tiled,Tiled (Whole),Tiled");
    DDX_Check(pDX, IDC_WATERMARK_STRETCH, data.m_wmStretch);
    DDX_IntRange(pDX, IDC_WATERMARK_DPI, data.m_wmDPI, 1, 1200, DDXINT_REQUIRED);
    DDX_Percentage(pDX, IDC_WATERMARK_MAG, data.m_wmMagnification);
    // This check takes no control id, so it has to stay right after the exchange of the
    // magnification. The range is 1% to 500%.
    DDV_PercentageRange(pDX, data.m_wmMagnification, CDecimal::Constant(1), CDecimal::Constant(500));
    DDX_Measurement(pDX, IDC_WATERMARK_SHIFT_X, data.m_wmShiftX, DDXMEAS_STRICT);
    DDX_Measurement(pDX, IDC_WATERMARK_SHIFT_Y, data.m_wmShiftY, DDXMEAS_STRICT);
    DDX_Check(pDX, IDC_WATERMARK_BLEED, data.m_wmBleed);
    DDX_Percentage(pDX, IDC_WATERMARK_FADE, data.m_wmFade);
    // As above, tied to the fade field just exchanged. The limits 0% and 100% are themselves
    // allowed.
    DDV_PercentageRange(pDX, data.m_wmFade, CDecimal::Constant(0), CDecimal::Constant(100));
    DDX_ColourButton(pDX, IDC_WATERMARK_COLOUR, m_colour, "Watermark ~colour~ .", "Default");
    DDX_Colour(pDX, IDC_WATERMARK_COLOUR, data.m_wmColour);
    DDX_Check(pDX, IDC_WATERMARK_TRANSPARENT, data.m_wmTransparent);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Reached only when saving, with the fields above already checked.
    data.m_wmSource = source;
    // A page of the watermark must fit in memory, on paper and on screen.
    CClientDC screen(nullptr);
    // The DC of the whole screen supplies its colour depth in bits per pixel. The check may bring
    // up several questions, say one for paper and one for the screen.
    const auto questions =
        CheckWatermarkMemory(data.m_wmDPI, data.m_printDepth, data.m_screenDepth, data.m_screenAsPrint,
                             screen.GetDeviceCaps(BITSPIXEL), bUS, GetPhysicalMemoryMB());
    // Each question has No as its default, and No refuses the exchange, which keeps the dialog
    // open. Every one must be answered Yes for the settings to be taken.
    for (const CWatermarkMemoryQuestion& q : questions)
        if (!YesNoWarningMsgCaptionDefaultNo(q.caption, "%s", q.text))
            pDX->Fail();
}

// Must run after the first exchange, since it reads the fade, colour and transparency from
// controls which that exchange has filled.
void CDocFormWatermarkCtrls::Init(CWnd* pOwner, BOOL bForm)
{
    m_pOwner = pOwner;
    m_bForm = bForm;
    // As with the printer sample, the template's picture control only marks the place, and the
    // live preview is created over it.
    if (CWnd* picture = pOwner->GetDlgItem(IDC_WATERMARK_PICTURE)) {
        CRect rect;
        picture->GetWindowRect(&rect);
        pOwner->ScreenToClient(&rect);
        picture->ShowWindow(SW_HIDE);
        m_preview.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "Watermark", WS_CHILD | WS_VISIBLE, rect, pOwner,
                           IDC_WATERMARK_PICTURE + 1000);
    }
    CDecimal fade(CDecimal::PERCENT_PLACES);
    ReadPercentText(FadeText(), fade);  // 0% when it does not read
    m_preview.SetFade(fade);
    m_preview.SetColour(m_colour.GetColour());
    m_preview.SetTransparent(pOwner->IsDlgButtonChecked(IDC_WATERMARK_TRANSPARENT) == BST_CHECKED);
    // From here on, changes in the controls drive the preview. Changes sent while the first
    // exchange filled them were ignored, since there was no preview to update; UpdateEnabled now
    // catches up with them.
    m_bInitialised = TRUE;
    UpdateEnabled();
}

CString CDocFormWatermarkCtrls::FadeText() const
{
    CString text;
    if (m_pOwner)
        m_pOwner->GetDlgItemText(IDC_WATERMARK_FADE, text);
    return text;
}

// Enables the controls that have an effect on the chosen source. It also loads the named file into
// the preview, so it has to run after every change of the file name and not just after a change of
// source.
void CDocFormWatermarkCtrls::UpdateEnabled()
{
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return;
    auto enable = [&](int id, BOOL b) {
        if (CWnd* w = m_pOwner->GetDlgItem(id))
            w->EnableWindow(b);
    };
    const BOOL bFile = m_pOwner->IsDlgButtonChecked(IDC_WATERMARK_FILE_RADIO) == BST_CHECKED;
    enable(IDC_WATERMARK_FIELD_CODE, !bFile);
    enable(IDC_WATERMARK_FILE, bFile);
    if (m_browse.GetSafeHwnd())
        m_browse.EnableWindow(bFile);
    if (m_preview.GetSafeHwnd())
        m_preview.EnableWindow(bFile);
    // With a field code, the picture is not known until a record is shown, so all four settings
    // stay available.
    BOOL bColour = TRUE, bFade = TRUE, bTransparent = TRUE, bDPI = TRUE;
    if (bFile) {
        CString file;
        m_pOwner->GetDlgItemText(IDC_WATERMARK_FILE, file);
        // The order matters: there must be a preview window, the file must load into it, and the
        // picture must not be empty. An unreadable or half-typed name therefore turns off all four
        // settings.
        const BOOL bLoaded = m_preview.GetSafeHwnd() && m_preview.SetPicture(file) && !m_preview.GetImage().IsEmpty();
        const BOOL bRaster = bLoaded && m_preview.GetImage().IsBitmap();
        // A two-colour bitmap is drawn in the chosen colour, its white left out when
        // transparent; the file's own depth says whether it is one.
        CDib source;
        // The file is read a second time for the depth it was stored with. A 24-bit bitmap gets
        // fade and dpi but not colour or transparency; a 1-bit one gets all four; a picture that
        // is not a bitmap gets fade alone.
        const BOOL bTwoColour = bRaster && LoadPictureFile(file, source, nullptr) && source.m_sourceBits == 1;
        bColour = bTwoColour;
        bFade = bLoaded;
        bTransparent = bTwoColour;
        bDPI = bRaster;
    }
    enable(IDC_WATERMARK_COLOUR, bColour);
    if (m_colour.GetSafeHwnd())
        m_colour.EnableWindow(bColour);
    enable(IDC_WATERMARK_FADE, bFade);
    enable(IDC_WATERMARK_TRANSPARENT, bTransparent);
    enable(IDC_WATERMARK_DPI, bDPI);
}

// TRUE ends the handling of a command; FALSE lets the host dialog or page deal with it too.
BOOL CDocFormWatermarkCtrls::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == IDC_WATERMARK_FIELD_CODE_RADIO || id == IDC_WATERMARK_FILE_RADIO) && code == BN_CLICKED) {
        UpdateEnabled();
        return TRUE;
    }
    // Until Init has finished, the text change comes from the exchange and not from the user, so
    // it is passed on.
    if (id == IDC_WATERMARK_FILE && code == EN_CHANGE && m_bInitialised) {
        UpdateEnabled();
        return TRUE;
    }
    // The preview follows the settings that change how the picture looks; the host still sees
    // their notifications.
    if (!m_bInitialised)
        return FALSE;
    CDecimal fade(CDecimal::PERCENT_PLACES);
    // While the text is not a readable percentage, as in the middle of typing, the preview keeps
    // its last fade.
    if (id == IDC_WATERMARK_FADE && code == EN_CHANGE && ReadPercentText(FadeText(), fade))
        m_preview.SetFade(fade);
    else if (id == IDC_WATERMARK_COLOUR && code == EN_CHANGE)
        m_preview.SetColour(m_colour.GetColour());
    else if (id == IDC_WATERMARK_TRANSPARENT && code == BN_CLICKED)
        m_preview.SetTransparent(m_pOwner->IsDlgButtonChecked(IDC_WATERMARK_TRANSPARENT) == BST_CHECKED);
    return FALSE;
}

// ---- The dialogs and pages around the controls --------------------------------------------------

namespace {

// The base of the three dialogs: a copy of the form, and the title of the form's or the
// template's dialog.
class CDocFormPropertiesBaseDlg : public CFormPropertiesDlg {
public:
    // The base class is given the address of m_form before m_form is constructed, so the base
    // constructor may keep the pointer but must not use the form through it. The title is kept as
    // a pointer and has to outlive the dialog; the callers below pass literals.
    CDocFormPropertiesBaseDlg(CReg* pReg, CWnd* pParent, BOOL bForForm, UINT nIDTemplate, LPCTSTR title)
        : CFormPropertiesDlg(pReg, &m_form, nIDTemplate, pParent, bForForm), m_title(title)
    {}
    BOOL OnInitDialog() override
    {
        const BOOL result = CFormPropertiesDlg::OnInitDialog();
        // Set after the base class has finished, so this title is the one that stays.
        SetWindowText(Titled(m_bForForm, m_title));
        return result;
    }
    CDocForm& GetForm() { return m_form; }

    CDocForm m_form;

private:
    LPCTSTR m_title;
};

// Each set of controls in a dialog of its own (TBase CDocFormPropertiesBaseDlg) and on a page
// of the sheet (CDocFormPropertiesBasePage): both give the form they edit through GetForm.

template <class TBase> class CPrinterPaperHost : public TBase {
public:
    using TBase::TBase;
    // The order is essential. Prepare comes first because the base class's OnInitDialog runs the
    // first exchange, which needs the register. CreateSample comes last because the sample needs
    // the configuration which that exchange selected.
    BOOL OnInitDialog() override
    {
        m_ctrls.Prepare(this, this->m_pReg, this->m_bForForm, this->GetForm());
        const BOOL result = TBase::OnInitDialog();
        m_ctrls.CreateSample();
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        m_ctrls.DoDataExchange(pDX, this->GetForm());
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The controls see a command first, and the base class gets it when they return FALSE.
        return m_ctrls.OnCommand(wParam, lParam) || TBase::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A configuration may have been edited under the same name, which sends no selection
        // change, so the sample is redrawn here too. The message still goes on to the base class.
        if (message == WM_CONFIG_OBJECT_CHANGED)
            m_ctrls.RefreshSample();
        return TBase::WindowProc(message, wParam, lParam);
    }

    CDocFormPrinterPaperCtrls m_ctrls;
};

template <class TBase> class CWatermarkHost : public TBase {
public:
    using TBase::TBase;
    BOOL OnInitDialog() override
    {
        // The base class fills the controls first, and Init then reads them for the preview.
        const BOOL result = TBase::OnInitDialog();
        m_ctrls.Init(this, this->m_bForForm);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        m_ctrls.DoDataExchange(pDX, this->GetForm().m_data);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return m_ctrls.OnCommand(wParam, lParam) || TBase::OnCommand(wParam, lParam);
    }

    CDocFormWatermarkCtrls m_ctrls;
};

template <class TBase> class CPageBorderHost : public TBase {
public:
    using TBase::TBase;
    BOOL OnInitDialog() override
    {
        // The frame controls are set up over the host once its own controls exist and are filled.
        const BOOL result = TBase::OnInitDialog();
        m_frame.InitOverHost();
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        m_frame.DoDataExchange(pDX, this->GetForm().m_data.m_pageBorder);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return m_frame.OnCommand(wParam, lParam) || TBase::OnCommand(wParam, lParam);
    }
    // The frame controls do the host's painting, which is why this template alone needs a message
    // map.
    void OnPaint() { m_frame.PaintHost(); }

    // Constructed with a pointer to a host that is itself still under construction.
    CFrameCtrls m_frame{this};

protected:
    DECLARE_MESSAGE_MAP()
};

// The template form of the macro is needed because the class has a type parameter. TBase appears
// twice, as the parameter's name and as the base class whose map is searched next.
BEGIN_TEMPLATE_MESSAGE_MAP(CPageBorderHost, TBase, TBase)
    ON_WM_PAINT()
END_MESSAGE_MAP()

using CDocFormPrinterPaperDlg = CPrinterPaperHost<CDocFormPropertiesBaseDlg>;
using CDocFormWatermarkDlg = CWatermarkHost<CDocFormPropertiesBaseDlg>;
using CDocFormPageBorderDlg = CPageBorderHost<CDocFormPropertiesBaseDlg>;
using CDocFormPrinterPaperPage = CPrinterPaperHost<CDocFormPropertiesBasePage>;
using CDocFormWatermarkPage = CWatermarkHost<CDocFormPropertiesBasePage>;
using CDocFormPageBorderPage = CPageBorderHost<CDocFormPropertiesBasePage>;

}  // namespace

// ---- Sheet ------------------------------------------------------------------------------------

CDocFormPropertiesSheet::CDocFormPropertiesSheet(CReg* pReg, CWnd* pParent, BOOL bForForm, const CString& caption)
    : CFormPropertiesSheet(pReg, &m_form, pParent, bForForm), m_strCaption(caption)
{
    // The pages take the register, the form's address and the form-or-template flag from the
    // sheet, whose base class has set these up by now. The order here is the order of the tabs.
    m_pages[0] = std::make_unique<CDocFormPrinterPaperPage>(*this, IDD_DOCFORM_PRINTER_PAPER_PAGE);
    m_pages[1] = std::make_unique<CDocFormWatermarkPage>(*this, IDD_DOCFORM_WATERMARK_PAGE);
    m_pages[2] = std::make_unique<CDocFormPageBorderPage>(*this, IDD_DOCFORM_PAGE_BORDER_PAGE);
    // AddPage gets a plain pointer; m_pages goes on owning the pages, so they live as long as the
    // sheet.
    for (auto& page : m_pages)
        AddPage(page.get());
}

CDocFormPropertiesSheet::~CDocFormPropertiesSheet() = default;

BOOL CDocFormPropertiesSheet::OnInitDialog()
{
    const BOOL result = CFormPropertiesSheet::OnInitDialog();
    // An empty caption leaves the title that the base class gave the sheet.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    return result;
}

// Every page is given the address of the sheet's one form, so the pages edit the same copy and OK
// on the sheet takes all their changes together.
CDocFormPropertiesBasePage::CDocFormPropertiesBasePage(CDocFormPropertiesSheet& sheet, UINT nIDTemplate)
    : CFormPropertiesPage(sheet.m_pReg, &sheet.m_form, nIDTemplate, sheet.m_bForForm), m_sheet(sheet)
{}

// ---- Showing ------------------------------------------------------------------------------------

BOOL ShowDocFormProperties(CDocForm& form, CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                           LPARAM lFlags)
{
    // The dialog edits a copy (with the form's id); Cancel leaves the form as it was.
    auto run = [&](auto& dlg, CDocForm& copy) {
        // The id is set separately from CopyFrom in both directions. The copy is made before
        // DoModal, because the first exchange reads from it.
        copy.m_nId = form.m_nId;
        copy.CopyFrom(form);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        form.m_nId = copy.m_nId;
        form.CopyFrom(copy);
        return TRUE;
    };
    // The flags are tested in this order and the first match wins: with both printer/paper and
    // watermark set, only Printer/Paper opens. The single dialogs have fixed titles and do not use
    // the caption.
    if (lFlags & DOCFORMPROPS_PRINTER_PAPER) {
        CDocFormPrinterPaperDlg dlg(pReg, pParent, bForForm, IDD_DOCFORM_PRINTER_PAPER, "Printer/Paper");
        return run(dlg, dlg.m_form);
    }
    if (lFlags & DOCFORMPROPS_WATERMARK) {
        CDocFormWatermarkDlg dlg(pReg, pParent, bForForm, IDD_DOCFORM_WATERMARK, "Watermark");
        return run(dlg, dlg.m_form);
    }
    if (lFlags & DOCFORMPROPS_PAGE_BORDER) {
        CDocFormPageBorderDlg dlg(pReg, pParent, bForForm, IDD_DOCFORM_PAGE_BORDER, "Page Border");
        return run(dlg, dlg.m_form);
    }
    // With none of the three flags set, all three sets of controls are shown as pages of one
    // sheet, under the caller's caption.
    CDocFormPropertiesSheet sheet(pReg, pParent, bForForm, caption);
    return run(sheet, sheet.m_form);
}
