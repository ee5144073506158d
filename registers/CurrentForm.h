// Which of a register's forms of a form type is shown: the current form name kept with the
// database's settings while the forms manager still holds it, else the record kind's default
// form, else the first form of the manager. The form pane and the record form views ask this
// one rule, and the name chosen is stored back as current.
#pragma once

#include "platform/base/String.h"

class CReg;

// Fills an empty forms manager of the type with its sample forms first (making the record
// kind's default form current then). Empty when the register has no form of the type.
CString ChooseCurrentFormName(CReg& reg, int nFormType);
// The stored current form name of the type, as it stands.
CString GetCurrentFormName(const CReg& reg, int nFormType);
void SetCurrentFormName(CReg& reg, int nFormType, const CString& name);
