#pragma once
// The letter templates: page-sized documents that are mostly one long text (letters,
// agreements, invoices). Each layout is a heading row (logo, name-and-address block, pictures
// of the record's animal or of its sire and dam) over a body text box that fills the rest of
// the page; a new form's body is the record kind's text for the chosen style.
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"

#include <utility>
#include <vector>

class CEntConfig;

class CLetterDocFormTemplateBase : public CDocFormTemplate {
    DECLARE_DYNAMIC(CLetterDocFormTemplateBase)
public:
    static constexpr int kFormKindNumber = 38;
    static constexpr int kWizardHelpTopic = 593;
    static constexpr int kLayoutCount = 11;
    // Which pictures the heading may show: none, the record's own, or its sire's and dam's.
    enum EPictureType : int { pictureNone = 0, pictureRecord = 1, pictureParents = 2 };

    // The address markup (field codes of the kind) goes, terms expanded once, into the
    // "Name & Address" box of the layouts that have one.
    CLetterDocFormTemplateBase(LPCTSTR pszName, LPCTSTR pszAddressMarkup, int nPictureType, int nTextSwitch);

    // The body of the new form: the record kind's first or second letter text for the style.
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

    int GetTextSwitch() const { return m_nTextSwitch; }
    int m_nWizardHelpTopic = kWizardHelpTopic;

private:
    // FALSE when the layout does not apply to the picture type.
    BOOL AddLetterLayout(int nLayout, const CString& address, int nPictureType);

    int m_nTextSwitch = 0;  // 0: CEnt::GetLetterFormText, 1: CEnt::GetSecondLetterFormText
};

class CLetterDocFormTemplate1 : public CLetterDocFormTemplateBase {
    DECLARE_DYNAMIC(CLetterDocFormTemplate1)
public:
    CLetterDocFormTemplate1(LPCTSTR pszName, LPCTSTR pszAddressMarkup, int nPictureType)
        : CLetterDocFormTemplateBase(pszName, pszAddressMarkup, nPictureType, 0)
    {}
};

class CLetterDocFormTemplate2 : public CLetterDocFormTemplateBase {
    DECLARE_DYNAMIC(CLetterDocFormTemplate2)
public:
    CLetterDocFormTemplate2(LPCTSTR pszName, LPCTSTR pszAddressMarkup, int nPictureType)
        : CLetterDocFormTemplateBase(pszName, pszAddressMarkup, nPictureType, 1)
    {}
};

// The name, address, phone, fax, e-mail and web lines of a linked contact ("Breeder",
// "FatherOwner", "LicUser"), each contact line left out when empty: a kind's letterhead.
CString MakeLetterheadMarkup(LPCTSTR pszPrefix);

// What a record kind registers for one letter template.
struct CLetterTemplateForms {
    int m_nClass = 1;  // 1: CLetterDocFormTemplate1, 2: CLetterDocFormTemplate2
    CString m_strName;
    CString m_strDescription;  // empty: the name
    CString m_strSingularCategory, m_strPluralCategory;
    CString m_strAddressMarkup;
    int m_nPictureType = CLetterDocFormTemplateBase::pictureNone;
    // The Overall style list in registration order (the first is the default): number, name.
    std::vector<std::pair<int, CString>> m_styles;
    // Sample forms shown by a title of their own: style name, title.
    std::vector<std::pair<CString, CString>> m_titles;
};

// A template named "Letter" (categories "Letter", "Letters") of the class, under the letterhead
// of the contact the link prefix names ("$LicencedUser": the database owner), with the pictures
// of the type; the kind adds its styles and titles.
CLetterTemplateForms MakeLetterForms(int nClass, LPCTSTR letterheadPrefix, int nPictureType);

// Adds the template to the kind with its styles and titles; returns it (owned by the kind).
CLetterDocFormTemplateBase* RegisterLetterFormTemplate(CEntConfig& config, const CLetterTemplateForms& forms);
