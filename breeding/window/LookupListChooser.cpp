/*
 * Answers a lookup database's set-up questions through modal list dialogs. Once installed, the
 * chooser receives names or items, runs a dialog on a copy of them and returns positions in the
 * caller's array.
 */
#include "breeding/window/LookupListChooser.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/StringUtil.h"

#include "ui/questions/ListDlg.h"

#include "breeding/LookupChooser.h"

namespace {
class CListDialogChooser : public CLookupChooser {
public:
    int ChooseOne(const CString& caption, const CStringArray& names) override
    {
        CListDlg dlg(IDD_LIST);
        dlg.SetCaption(caption);
        dlg.m_strings.Copy(names);
        if (dlg.DoModal() != IDOK || dlg.m_strChosen.IsEmpty())
            return -1;
        // The template's list may sort the names: the answer is the name's place in the caller's list.
        return static_cast<int>(FindStringInArray(names, dlg.m_strChosen, TRUE));
    }

    BOOL ChooseSeveral(const CString& caption, const CString& prompt, const CStringArray& items,
                       CDWordArray& selected) override
    {
        // Cleared before the dialog runs, so after Cancel the caller finds an empty array, not old
        // choices.
        selected.RemoveAll();
        CMultiSelStringDlg dlg(IDD_MULTI_SEL_STRING);
        dlg.SetCaption(caption);
        dlg.m_strPrompt = prompt;
        dlg.m_strings.Copy(items);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        for (INT_PTR i = 0; i < dlg.m_selectedIndexes.GetSize(); ++i)
            if (dlg.m_selectedIndexes[i] >= 0)
                selected.Add(static_cast<DWORD>(dlg.m_selectedIndexes[i]));
        return TRUE;
    }
};
}  // namespace

void InstallLookupListChooser()
{
    // Static because SetLookupChooser is given its address, which must stay valid after this
    // function returns.
    static CListDialogChooser chooser;
    SetLookupChooser(&chooser);
}
