// The page settings of a document form: Printer/Paper (with a sample of the form laid out for
// the chosen configuration), Watermark and Page Border, each as a dialog of its own and as a
// page of the form's properties sheet. Every one edits a copy of the form; only OK takes it
// back (ShowDocFormProperties).
#pragma once

#include "platform/base/String.h"

#include "ui/BrowseFile.h"
#include "ui/ImageWnd.h"
#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/controls/ColourButton.h"

#include "forms/DocForm.h"
#include "forms/DocFormWatermark.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/FormDialogs.h"

#include <memory>

class CReg;

// Flags of ShowDocFormProperties: one dialog instead of the sheet.
enum : LPARAM {
    DOCFORMPROPS_PRINTER_PAPER = 0x1000,
    DOCFORMPROPS_WATERMARK = 0x2000,
    DOCFORMPROPS_PAGE_BORDER = 0x4000,
};

// The dialog the flags choose (else the sheet with the caption) on a copy of the form; TRUE
// after OK, with the copy taken back into the form.
BOOL ShowDocFormProperties(CDocForm& form, CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                           LPARAM lFlags);

class CDocFormPrinterPaperCtrls {
public:
    // Before the host's base initialisation: the sample is the form as it is now.
    void Prepare(CWnd* pOwner, CReg* pReg, BOOL bForm, const CDocForm& form);
    // After it: the sample window in the placeholder's place.
    void CreateSample();
    void DoDataExchange(CDataExchange* pDX, CDocForm& form);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void RefreshSample();
    CString GetSelectedConfig();

    CWnd* m_pOwner = nullptr;
    CReg* m_pReg = nullptr;
    BOOL m_bForm = TRUE;
    CRegDocConfigObjectRefCtrls m_ref;
    std::unique_ptr<CDocFormWnd> m_pSample;
    CString m_strSampleDefinition;
    BOOL m_bInitialising = FALSE;
};

// The watermark dialog's preview: the named picture as a page draws its watermark (faded,
// coloured and with its white left out as the settings say), fitted into the window.
class CWatermarkPreviewWnd : public CImageWnd {
public:
    // The fade is a percentage; each setting redraws the preview.
    void SetFade(const CDecimal& fade);
    void SetColour(COLORREF colour);
    void SetTransparent(BOOL bTransparent);

protected:
    const CImage& GetShownImage() override;

private:
    void Redraw();

    // Carries the settings that the page's watermark drawing reads.
    CDocForm m_form;
    CDocFormWatermark m_watermark;
};

class CDocFormWatermarkCtrls {
public:
    void DoDataExchange(CDataExchange* pDX, CDocFormData& data);
    void Init(CWnd* pOwner, BOOL bForm);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void UpdateEnabled();
    CString FadeText() const;

    CWnd* m_pOwner = nullptr;
    BOOL m_bForm = TRUE;
    BOOL m_bInitialised = FALSE;
    CWatermarkPreviewWnd m_preview;
    CColourButton m_colour;
    CBrowseFileButton m_browse;
};

// ---- The sheet ------------------------------------------------------------------------------
// Its pages, like the three dialogs, are made in the source: each set of controls above in a
// dialog of its own and on a page.

class CDocFormPropertiesSheet : public CFormPropertiesSheet {
public:
    CDocFormPropertiesSheet(CReg* pReg, CWnd* pParent, BOOL bForForm, const CString& caption);
    ~CDocFormPropertiesSheet() override;
    BOOL OnInitDialog() override;
    CDocForm m_form;
    CString m_strCaption;

private:
    std::unique_ptr<CPropertyPage> m_pages[3];
};

class CDocFormPropertiesBasePage : public CFormPropertiesPage {
public:
    CDocFormPropertiesBasePage(CDocFormPropertiesSheet& sheet, UINT nIDTemplate);
    CDocForm& GetForm() { return m_sheet.m_form; }
    CDocFormPropertiesSheet& m_sheet;
};
