/*
 * Works on the organiser's list of forms: it labels rows, looks names up and sorts the rows'
 * contents into maps by kind.
 */
#include "registers/UserFormRows.h"

#include "foundation/MsgBox.h"

CString FormatUserFormRow(const CUserFormRow& row)
{
    if (row.m_nKind == ufk_text)
        return row.m_strName + " [text]";
    if (row.m_nKind == ufk_html)
        return row.m_strName + " [html]";
    return row.m_strName;
}

int FindUserFormRowByName(const std::vector<CUserFormRow>& rows, LPCTSTR pszName)
{
    // A null name is searched for as an empty one.
    const CString name = pszName ? pszName : "";
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].m_strName == name)
            return static_cast<int>(i);
    return -1;
}

BOOL RefuseTakenUserFormName(const std::vector<CUserFormRow>& rows, LPCTSTR pszName)
{
    // The search covers all kinds, so a text form cannot take the name of an HTML form.
    if (FindUserFormRowByName(rows, pszName) < 0)
        return FALSE;
    InfoMsg(nullptr, "There is already a form named '%s'.\n\nPlease choose a different name.",
            CString(pszName ? pszName : ""));
    return TRUE;
}

void CollectUserFormChanges(const std::vector<CUserFormRow>& rows, CNamedStringMap definitions[ufk_count],
                            CNamedIntMap flags[ufk_count])
{
    // Both arrays need ufk_count maps. They are emptied first, so a form no longer among the rows
    // leaves no entry behind.
    for (int k = 0; k < ufk_count; ++k) {
        definitions[k].RemoveAll();
        flags[k].RemoveAll();
    }
    for (const CUserFormRow& row : rows) {
        // A row of an unknown kind has no maps to go to.
        if (row.m_nKind < 0 || row.m_nKind >= ufk_count)
            continue;
        // Definition and flags go in under the same name, so each can be found from the other.
        definitions[row.m_nKind].SetAt(row.m_strName, row.m_strDefinition);
        flags[row.m_nKind].SetAt(row.m_strName, row.m_nFlags);
    }
}
