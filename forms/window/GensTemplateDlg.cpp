#include "forms/window/GensTemplateDlg.h"

#include "platform/window/Wnd.h"

#include "resources/forms/ids/MiscTemplateDialogs.h"

namespace {

template <class TTemplate> CGenerationsCtrls::EWords WordsOf(const TTemplate& tmpl)
{
    return tmpl.m_bDescendants ? CGenerationsCtrls::wordsDescendants : CGenerationsCtrls::wordsAncestors;
}

BOOL IsGenerationsChange(WPARAM wParam)
{
    return LOWORD(wParam) == IDC_GENS_GENERATIONS && HIWORD(wParam) == EN_CHANGE;
}

}  // namespace

// ---- Document forms -------------------------------------------------------------------------

CGensDocFormTemplateDlg::CGensDocFormTemplateDlg(CReg* pReg, CGensDocFormTemplate& tmpl, const CString& layout,
                                                 int nStyle, BOOL bForForm, CWnd* pParent)
    : CDocFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent), m_gens(tmpl.m_gensData)
{
    m_generations.Setup(tmpl.m_nMinGenerations, tmpl.m_nMaxGenerations, WordsOf(tmpl));
}

BOOL CGensDocFormTemplateDlg::OnInitDialog()
{
    m_generations.BeforeInit(*this);
    const BOOL result = CDocFormTemplateDlg::OnInitDialog();
    m_generations.AfterInit();
    return result;
}

void CGensDocFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocFormTemplateDlg::DoDataExchange(pDX);
    m_generations.Exchange(pDX, m_gens.m_nGenerations);
    if (pDX->m_bSaveAndValidate)
        if (auto* pChoice = dynamic_cast<CGensDocFormTemplateChoice*>(m_ctrls.m_pData.get()))
            pChoice->m_gens = m_gens;
}

BOOL CGensDocFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsGenerationsChange(wParam)) {
        m_generations.OnGenerationsChanged();
        return TRUE;
    }
    return CDocFormTemplateDlg::OnCommand(wParam, lParam);
}

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice)
{
    auto* pGens = dynamic_cast<CGensDocFormTemplate*>(&tmpl);
    if (!pGens)
        return RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    CGensDocFormTemplateDlg dlg(pReg, *pGens, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1,
                                bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

// ---- Text forms -----------------------------------------------------------------------------

CGensTextFormTemplateDlg::CGensTextFormTemplateDlg(CReg* pReg, CGensTextFormTemplate& tmpl, const CString& layout,
                                                   int nStyle, BOOL bForForm, CWnd* pParent)
    : CStyledTextFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent), m_gens(tmpl.m_gensData)
{
    m_generations.Setup(tmpl.m_nMinGenerations, tmpl.m_nMaxGenerations, WordsOf(tmpl));
}

BOOL CGensTextFormTemplateDlg::OnInitDialog()
{
    m_generations.BeforeInit(*this);
    const BOOL result = CStyledTextFormTemplateDlg::OnInitDialog();
    m_generations.AfterInit();
    return result;
}

void CGensTextFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CStyledTextFormTemplateDlg::DoDataExchange(pDX);
    m_generations.Exchange(pDX, m_gens.m_nGenerations);
    if (pDX->m_bSaveAndValidate)
        if (auto* pChoice = dynamic_cast<CGensTextFormTemplateChoice*>(m_ctrls.m_pData.get()))
            pChoice->m_gens = m_gens;
}

BOOL CGensTextFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsGenerationsChange(wParam)) {
        m_generations.OnGenerationsChanged();
        return TRUE;
    }
    return CStyledTextFormTemplateDlg::OnCommand(wParam, lParam);
}

bool RunGensTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                   std::unique_ptr<CFormTemplateData>& choice)
{
    auto* pGens = dynamic_cast<CGensTextFormTemplate*>(&tmpl);
    if (!pGens)
        return RunStyledTextFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    CGensTextFormTemplateDlg dlg(pReg, *pGens, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1,
                                 bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}
