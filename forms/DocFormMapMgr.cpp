/*
 * Gives a register's two document form lists their wording, with one class for both and the
 * constructor's flag choosing between forms and templates. RegisterDocFormLists fills the base
 * class's factory slot for document forms, so lists made before it runs are not of this class.
 * LookUpDocFormDefinition works from the other end and turns a name into definition text through
 * the register.
 */
#include "forms/DocFormMapMgr.h"

#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "forms/DocForm.h"

CDocFormMapMgr::CDocFormMapMgr(BOOL bHoldsForms) : CFormMapMgr(FORMTYPE_DOCUMENT, bHoldsForms)
{
    m_strKindName = bHoldsForms ? "Form" : "Template";
    m_strPluralName = bHoldsForms ? "Forms" : "Templates";
    m_strNote = bHoldsForms ? "A document form is a print layout intended for use for high quality printing such as "
                              "pedigree certificates, cover sheets, etc."
                            : "A document form template is a standard 'pattern' or style from which document forms "
                              "may be created.";
    m_listOptions.pObjectClass = RUNTIME_CLASS(CDocForm);
    m_listOptions.strCaptionFormat = ExpandTerms(bHoldsForms ? "~Organise~ %s" : "Document Form %s");
    // Every prompt of both lists names a "Template".
    CConfigObjectKindCallbacks<CDocForm, &CDocFormMapMgr::GetTemplateWord>::Install(*this);
}

const CString& CDocFormMapMgr::GetTemplateWord()
{
    // Static, because the function returns a reference that has to outlive the call.
    static const CString word("Template");
    return word;
}

void RegisterDocFormLists()
{
    CFormMapMgr::Factory(FORMTYPE_DOCUMENT) = [](int, BOOL bHoldsForms) -> CFormMapMgr* {
        return new CDocFormMapMgr(bHoldsForms);
    };
}

CString LookUpDocFormDefinition(CReg* pReg, const CString& name)
{
    CString definition;
    if (!pReg)
        return definition;
    if (CConfigObjectMapMgr* forms = pReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT))
        forms->m_definitions.Lookup(name, definition);
    // An entry stored with empty text counts as missing, so the built-in definition answers for it
    // just as for an unknown name.
    if (definition.IsEmpty())
        definition = CFormMapMgr::GetRegBuiltInDefinition(*pReg, FORMTYPE_DOCUMENT, name);
    return definition;
}
