// Working the analysis and filter dialogs in their tests: an item's text, a button's click and
// the scope chosen as the dialog hears them, and a picture of the dialog where one is asked for.
#pragma once

#include "platform/window/Controls.h"

#include "resources/population/ids/PopulationDialogs.h"

#include "ui/MyDialog.h"

#include <cstdlib>

inline CString Text(CWnd& d, UINT nID)
{
    CString text;
    d.GetDlgItemText(nID, text);
    return text;
}

inline void Click(CWnd& d, UINT nID)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), LPARAM(d.GetDlgItem(nID)->m_hWnd));
}

// Chooses the scope of this code in the Scope box, and tells the dialog.
inline void ChooseScope(CWnd& d, int code)
{
    auto& c = *static_cast<CComboBox*>(d.GetDlgItem(IDC_POP_SCOPE));
    for (int i = 0; i < c.GetCount(); ++i)
        if (c.GetItemData(i) == DWORD_PTR(code))
            c.SetCurSel(i);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_SCOPE, CBN_SELCHANGE), LPARAM(c.m_hWnd));
}

// Saves a picture of the dialog under this name where PEDIVAR_TEST_PICTURES names a folder.
inline void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}
