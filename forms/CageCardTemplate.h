#pragma once
// The "Hutch Card" template: document forms that print one animal's details, optionally
// beside its picture, on label stock. The wizard's choice carries the details style, which
// goes into the new form's "Details" box.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "forms/Box.h"
#include "forms/DocFormTemplate.h"

#include <functional>
#include <memory>

class CEntConfig;

class CCageCardDocFormTemplateData {
public:
    CStyleSpec m_style;
};

// The wizard's choice: the base's with the details style of the Details page.
class CCageCardDocFormTemplateChoice : public CDocFormTemplateChoice {
public:
    CCageCardDocFormTemplateData m_details;
};

class CCageCardDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CCageCardDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 98;
    static constexpr int kDefaultStyle = 2;
    static constexpr const char* kPrinterConfig = "Default-Labels";

    CCageCardDocFormTemplate(LPCTSTR pszName, int nStyleKind);

    int GetStyleKind() const { return m_nStyleKind; }
    // The details style the wizard starts from for an overall style (its option set).
    void ResetStyle(CStyleSpec& style, int nStyle) const;
    // The choice carries the details style of the chosen overall style (-1: the default).
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Only a hutch card choice makes a form: the base's form from the layout, then (unless
    // only the number is asked) the choice's details style in the box "Details".
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // What makes the picture box of "Details+Picture": the registered picture box kind. Without
    // a maker (or when it makes nothing) the template has only the "Details" layout.
    using PictureBoxMaker = std::function<std::unique_ptr<CBox>()>;
    static PictureBoxMaker& PictureBoxFactory();

    CCageCardDocFormTemplateData m_cageData;

private:
    int m_nStyleKind = 0;
};
