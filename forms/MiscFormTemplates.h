#pragma once
// Small template families that the record kinds register or that other templates derive from:
// the "Custom Form" text template that explains how a text form is written, the generic
// named templates with one empty "Fixed" layout (report templates fill the form themselves),
// the merge-field template of nine page boxes, and the bases of generation-based templates.
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextFormTemplate.h"

#include <functional>

class CEntConfig;

// "Custom Form": a text form whose text shows, with the record kind's summary as example, how
// field placeholders are written and what they become. It has no wizard; the record title is
// what each record's text is printed under.
class CBlankTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CBlankTextFormTemplate)
public:
    explicit CBlankTextFormTemplate(LPCTSTR pszInitialText = nullptr, LPCTSTR pszRecordTitle = nullptr);

    BOOL HasWizard() const override { return FALSE; }
    // Always builds the text, even when only the number is asked.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The explanation for a summary text, "\n" line ends, terms not yet expanded.
    static CString BuildExplanation(const CString& summary);
};

// A named document template with one empty "Fixed" layout; subclasses fill the form in
// AdjustNewForm.
class CMiscDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CMiscDocFormTemplate)
public:
    static constexpr int kWizardDialog = 603;  // IDD_MISC_DOC_FORM_TEMPLATE_WIZARD
    CMiscDocFormTemplate(LPCTSTR pszName, int nFormKindNumber);
};

// A named text template whose "Fixed" layout holds the given text.
class CMiscTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CMiscTextFormTemplate)
public:
    CMiscTextFormTemplate(LPCTSTR pszName, int nFormKindNumber, LPCTSTR pszInitialText);
};

// The merge-field template: one "Fixed" layout of nine merge-field boxes "Page 1" to
// "Page 9", each below the one before; the record kind's merge-form operation fills them for
// the chosen page-count style.
class CGizmoDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CGizmoDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 84;
    static constexpr int kWizardDialog = 560;  // IDD_GIZMO_DOC_FORM_TEMPLATE_WIZARD
    static constexpr int kPageBoxes = 9;

    using MergeFormFn = std::function<void(CReg* pReg, CDocForm& form, int nStyle, const CString& param)>;

    explicit CGizmoDocFormTemplate(LPCTSTR pszName);
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

    // The record kind's merge-form operation; without one the form keeps all nine pages.
    MergeFormFn m_pfnMergeForm;
};

// Registers the template's styles nFirstStyle to nFirstStyle + nPages - 1 with the record
// kind: "1 page", then "%d pages".
void AddPageCountChoices(CFormTemplate& tmpl, int nPages, int nFirstStyle, CEntConfig& config);

// The merge-form operation of every record kind: the form of page-count style n keeps its first
// n + 1 page boxes ("1 page" keeps "Page 1" alone).
void KeepMergeFormPages(CReg* pReg, CDocForm& form, int nStyle, const CString& param);
// A record kind's "Merge": the merge-field template with its styles "1 page" to "9 pages", whose
// new forms keep as many pages as their style says.
CGizmoDocFormTemplate* RegisterMergeFormTemplate(CEntConfig& config);

// ---- Generation-based templates ------------------------------------------------------------

class CGensDocFormTemplateData {
public:
    virtual ~CGensDocFormTemplateData() = default;
    unsigned m_nGenerations = 4;
};

class CGensTextFormTemplateData {
public:
    virtual ~CGensTextFormTemplateData() = default;
    unsigned m_nGenerations = 4;
};

// The wizard's choice of a generations template: the base's with the generation count.
class CGensDocFormTemplateChoice : public CDocFormTemplateChoice {
public:
    CGensDocFormTemplateData m_gens;
};

class CGensTextFormTemplateChoice : public CTextFormTemplateData {
public:
    CGensTextFormTemplateData m_gens;
};

class CGensDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CGensDocFormTemplate)
public:
    static constexpr int kWizardDialog = 9603;  // IDD_GENS_DOC_FORM_TEMPLATE_WIZARD
    CGensDocFormTemplate(LPCTSTR pszName, int nFormKindNumber);

    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Only a generations choice makes a form: the base's form, then (unless only the number
    // is asked) the generations text, terms expanded, in the box "Text".
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    virtual void BuildGenerationsText(CString& out, CReg* pReg, CDocForm& form, int nStyle,
                                      const CGensDocFormTemplateData& gens, const CString& param) = 0;

    CGensDocFormTemplateData m_gensData;
    // The range the wizard accepts; subclasses set theirs. The wizard names the generations
    // the count takes in as ancestors, or as descendants.
    int m_nMinGenerations = 1;
    int m_nMaxGenerations = 8;
    BOOL m_bDescendants = FALSE;
};

class CGensTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CGensTextFormTemplate)
public:
    CGensTextFormTemplate(LPCTSTR pszName, int nFormKindNumber, LPCTSTR pszInitialText);

    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Only a generations choice makes a form: the base's form, no word wrapping, and (unless
    // only the number is asked) the generations text, terms expanded, as its text.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    virtual void BuildGenerationsText(CString& out, CReg* pReg, CTextForm& form, int nStyle,
                                      const CGensTextFormTemplateData& gens, const CString& param) = 0;

    CGensTextFormTemplateData m_gensData;
    // As the document template's.
    int m_nMinGenerations = 1;
    int m_nMaxGenerations = 8;
    BOOL m_bDescendants = FALSE;
};

// "\n" line ends made "\r\n" (ends already "\r\n" are kept).
CString ToCrLfLineEnds(const CString& text);
