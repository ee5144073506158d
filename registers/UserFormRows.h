// The rows of the forms organiser: how a form is listed, finding a form by name and the
// per-kind maps of definitions and flags collected from the rows when the user is done.
#pragma once

#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

#include <vector>

enum EUserFormKind : int {
    ufk_document = 0,
    ufk_text = 1,
    ufk_html = 2,
    ufk_count = 3,
};

struct CUserFormRow {
    CString m_strName;
    int m_nKind = ufk_document;
    CString m_strDefinition;
    int m_nFlags = 0;
};

// The name, with " [text]" after a text form and " [html]" after an HTML form.
CString FormatUserFormRow(const CUserFormRow& row);
// The first row whose name is exactly the text (case counts; null counts as empty), or -1.
int FindUserFormRowByName(const std::vector<CUserFormRow>& rows, LPCTSTR pszName);
// The refusal of a taken name ("There is already a form named ..."); TRUE when taken.
BOOL RefuseTakenUserFormName(const std::vector<CUserFormRow>& rows, LPCTSTR pszName);
// Per kind, both maps emptied and filled again from the rows of that kind.
void CollectUserFormChanges(const std::vector<CUserFormRow>& rows, CNamedStringMap definitions[ufk_count],
                            CNamedIntMap flags[ufk_count]);
