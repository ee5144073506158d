// Combo boxes that offer fields: one entry per field of a list, its text the field's long label
// and its data the field id.
#pragma once

#include "platform/window/Dialog.h"

#include "fields/FieldArray.h"

class CComboBox;
class CReg;

// Empties the box and fills it in list order; field 1 (ignore) shows pszIgnoreText when one
// is given.
void FillFieldCombo(CComboBox& combo, const CFieldArray& fields, CReg* pReg, LPCTSTR pszIgnoreText = nullptr);
// Selects the entry whose data is the value; the first entry (FALSE) when there is none.
BOOL SelectComboItemByData(CComboBox& combo, DWORD_PTR data);
// Loading fills an empty box first, then selects the field (else the first entry); saving
// stores the selected entry's field (nothing when none is selected, 0 for an empty list).
void DDX_FieldCombo(CDataExchange* pDX, int nIDC, EField& field, const CFieldArray& fields, CReg* pReg,
                    LPCTSTR pszIgnoreText = nullptr);
