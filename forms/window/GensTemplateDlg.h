#pragma once
// The wizards of the generation templates (the ancestor and descendant listings): the document
// templates' wizard, and the styled text templates' wizard, each with the generations block
// (the count in the template's range and the rows of the generations it takes in), whose count
// the choice carries into the form's generations text.
#include "forms/MiscFormTemplates.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenerationsCtrls.h"
#include "forms/window/ListingTemplateWizards.h"

// The generations block added to a template wizard; both kinds of wizard take it alike.
template <class TBase, class TTemplate, class TData, class TChoice> class TGensTemplateDlg : public TBase {
public:
    TGensTemplateDlg(CReg* pReg, TTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                     CWnd* pParent = nullptr)
        : TBase(pReg, tmpl, layout, nStyle, bForForm, pParent), m_gens(tmpl.m_gensData)
    {
        m_generations.Setup(tmpl.m_nMinGenerations, tmpl.m_nMaxGenerations,
                            tmpl.m_bDescendants ? CGenerationsCtrls::wordsDescendants
                                                : CGenerationsCtrls::wordsAncestors);
    }

    BOOL OnInitDialog() override
    {
        // The base's set-up fills the count; the rows follow the user's changes only after it.
        m_generations.BeforeInit(*this);
        const BOOL result = TBase::OnInitDialog();
        m_generations.AfterInit();
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        m_generations.Exchange(pDX, m_gens.m_nGenerations);
        if (pDX->m_bSaveAndValidate)
            if (auto* pChoice = dynamic_cast<TChoice*>(this->m_ctrls.m_pData.get()))
                pChoice->m_gens = m_gens;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (m_generations.IsCountChange(wParam)) {
            m_generations.OnGenerationsChanged();
            return TRUE;
        }
        return TBase::OnCommand(wParam, lParam);
    }

    // The wizard's copy of the template's generations data.
    TData m_gens;
    CGenerationsCtrls m_generations;
};

class CGensDocFormTemplateDlg : public TGensTemplateDlg<CDocFormTemplateDlg, CGensDocFormTemplate,
                                                        CGensDocFormTemplateData, CGensDocFormTemplateChoice> {
public:
    using TGensTemplateDlg::TGensTemplateDlg;
};

class CGensTextFormTemplateDlg : public TGensTemplateDlg<CStyledTextFormTemplateDlg, CGensTextFormTemplate,
                                                         CGensTextFormTemplateData, CGensTextFormTemplateChoice> {
public:
    using TGensTemplateDlg::TGensTemplateDlg;

protected:
    BOOL HasGenerations() const override { return TRUE; }
};

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice);
bool RunGensTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                   std::unique_ptr<CFormTemplateData>& choice);
