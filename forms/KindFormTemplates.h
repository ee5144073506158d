#pragma once
// How the record kinds of a breeding database get their form templates and sample forms. The
// kinds' record code lies below the forms and cannot name a template, so each kind has a forms
// share above them, records/<kind>/forms/, which describes itself in one SKindForms
// (Get<Kind>KindForms(), named by records/RecordKinds.h). InstallKindFormTemplates (called at
// start-up, and by tests) has the breeding document run each kind's registration on its schema
// before the first database uses it, and lets the form lists find a form category among the
// registered templates for their "How To Add New ..." reminders.
//
// The functions below that go over every kind are written here once; a program that calls them
// links every kind's forms share (PEDIVAR_RECORD_KIND_FORMS_LIBRARIES, cmake/Pedivar.cmake).
#include "platform/base/String.h"

#include "breeding/document/PvDocKinds.h"
#include "records/RecordKinds.h"

#include <span>

class CEntConfig;

struct SKindForms {
    int nRegNo;  // the kind's register (records/RegisterNumbers.h)
    // The kind's templates, sample and stock forms, in the kind's registration order.
    void (*pfnRegisterFormTemplates)(CEntConfig& config);
    // The hooks of the kind's forms in its record code (the animal's details markup); null:
    // none.
    void (*pfnInstall)();
};

#define PEDIVAR_DECLARE_KIND_FORMS(Name, ...) const SKindForms& Get##Name##KindForms();
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_KIND_FORMS)
#undef PEDIVAR_DECLARE_KIND_FORMS

// The framework's own hooks: the descendants forms' reverse pedigrees and the registered
// categories of the form lists.
void InstallFormTemplateHooks();

// The category of the first of the kind's document, text and HTML templates (in that order)
// whose description starts with the key (the whole description, or its part before " - "):
// its plural and singular names. FALSE when no template has it.
BOOL LookupRegisteredFormCategory(const CEntConfig& config, const CString& key, CString& plural, CString& singular,
                                  CString& help);

// Every kind's forms share, in the order of records/RecordKinds.h.
inline std::span<const SKindForms* const> GetKindForms()
{
#define PEDIVAR_KIND_FORMS_ROW(Name, ...) &Get##Name##KindForms(),
    static const SKindForms* const kinds[] = {PEDIVAR_RECORD_KINDS(PEDIVAR_KIND_FORMS_ROW)};
#undef PEDIVAR_KIND_FORMS_ROW
    return kinds;
}

// The templates of the kind in the register (EBreedingRegister); nothing for a register without
// a kind's forms share.
inline void RegisterKindFormTemplates(int nRegNo, CEntConfig& config)
{
    for (const SKindForms* pKind : GetKindForms())
        if (pKind->nRegNo == nRegNo)
            pKind->pfnRegisterFormTemplates(config);
}

inline void InstallKindFormTemplates()
{
    for (const SKindForms* pKind : GetKindForms())
        if (pKind->pfnInstall)
            pKind->pfnInstall();
    InstallFormTemplateHooks();
    SetPvDocKindFormsHook(&RegisterKindFormTemplates);
}
