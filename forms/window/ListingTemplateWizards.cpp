#include "forms/window/ListingTemplateWizards.h"

#include "platform/window/Wnd.h"

#include "resources/forms/ids/ListingTemplateDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "forms/AssociatedAnimalsTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "forms/window/FormServices.h"
#include "forms/window/GensTemplateDlg.h"

#include <algorithm>

namespace {

// The generations block: its label, the count with its spin button, and the rows.
constexpr int kGenerationsLabel = IDC_STYLED_TEXT_GENERATIONS_LABEL;

CRect RectInDialog(CWnd& dlg, CWnd& control)
{
    CRect r;
    control.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

// Hides the generations block and moves what stands below it up into its room.
void CloseUpOverGenerations(CWnd& dlg)
{
    std::vector<CWnd*> block;
    for (int id : {kGenerationsLabel, int(IDC_GENS_GENERATIONS), int(IDC_GENS_GENERATIONS_SPIN),
                   int(IDC_GENS_GENERATION_ROWS_LABEL)})
        if (CWnd* pItem = dlg.GetDlgItem(id))
            block.push_back(pItem);
    for (int row = 0; row < 8; ++row)
        if (CWnd* pRow = dlg.GetDlgItem(IDC_GENS_GENERATION_ROW + row))
            block.push_back(pRow);
    if (block.empty())
        return;
    int top = INT_MAX, bottom = INT_MIN;
    for (CWnd* pItem : block) {
        const CRect r = RectInDialog(dlg, *pItem);
        top = std::min(top, int(r.top));
        bottom = std::max(bottom, int(r.bottom));
        pItem->ShowWindow(SW_HIDE);
    }
    int below = INT_MAX;
    for (CWnd* pChild = dlg.GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow(GW_HWNDNEXT))
        if (std::find(block.begin(), block.end(), pChild) == block.end()) {
            const CRect r = RectInDialog(dlg, *pChild);
            if (r.top >= bottom)
                below = std::min(below, int(r.top));
        }
    if (below == INT_MAX)
        return;
    const int lift = below - top;
    for (CWnd* pChild = dlg.GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow(GW_HWNDNEXT)) {
        CRect r = RectInDialog(dlg, *pChild);
        if (r.top >= bottom && std::find(block.begin(), block.end(), pChild) == block.end()) {
            r.OffsetRect(0, -lift);
            pChild->MoveWindow(&r, FALSE);
        }
    }
    CRect window;
    dlg.GetWindowRect(&window);
    dlg.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - lift, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

CStyledTextFormTemplateDlg::CStyledTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout,
                                                       int nStyle, BOOL bForForm, CWnd* pParent)
    : CTextFormTemplateDlg(pReg, tmpl, layout, bForForm, pParent, IDD_STYLED_TEXT_FORM_TEMPLATE_WIZARD, nStyle)
{}

BOOL CStyledTextFormTemplateDlg::OnInitDialog()
{
    const BOOL result = CTextFormTemplateDlg::OnInitDialog();
    if (!HasGenerations())
        CloseUpOverGenerations(*this);
    return result;
}

bool RunStyledTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                     std::unique_ptr<CFormTemplateData>& choice)
{
    CStyledTextFormTemplateDlg dlg(pReg, tmpl, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1,
                                   bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

void InstallListingTemplateWizards()
{
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CBreedingsTextFormTemplate), RUNTIME_CLASS(CAssociatedAnimalsTextFormTemplate),
          RUNTIME_CLASS(CMatingPredictionsTextFormTemplate), RUNTIME_CLASS(CPolygenicFamilialAnalysisTextFormTemplate)})
        RegisterFormTemplateWizard(pClass, &RunStyledTextFormTemplateWizard);
    // The ancestors' and descendants' text templates, each with its own range of generations.
    RegisterFormTemplateWizard(RUNTIME_CLASS(CGensTextFormTemplate), &RunGensTextFormTemplateWizard);
}
