#pragma once
// The one place where the record kinds of a breeding database get their form templates and
// sample forms. The kinds' record code lies below the forms and cannot name a template, so the
// forms register them: InstallKindFormTemplates (called at start-up, and by tests) has the
// breeding document run RegisterKindFormTemplates on each kind's schema before the first
// database uses it, and lets the form lists find a form category among the registered templates
// for their "How To Add New ..." reminders.
//
// A template family adds itself with one call in the kind's Register...FormTemplates below, at
// its place in the kind's registration order.
#include "platform/base/String.h"

class CEntConfig;

void InstallKindFormTemplates();

// The templates of the kind in the register (EBreedingRegister).
void RegisterKindFormTemplates(int nRegNo, CEntConfig& config);
void RegisterAnimalFormTemplates(CEntConfig& config);

// The category of the first of the kind's document, text and HTML templates (in that order)
// whose description starts with the key (the whole description, or its part before " - "):
// its plural and singular names. FALSE when no template has it.
BOOL LookupRegisteredFormCategory(const CEntConfig& config, const CString& key, CString& plural, CString& singular,
                                  CString& help);
