/*
 * Asks for names of configurable objects and checks names typed into dialogs against the
 * definition map. PromptForNewConfigObjectName repeats its dialog until the name is free or the
 * user cancels; DDV_ConfigObjectName runs inside a data exchange and hands an unknown name to the
 * caller's add function, then refills the control from the maps. A single program-wide hook, empty
 * unless set, is called as each name dialog opens.
 */
#include "ui/ConfigObjectPrompt.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/MsgBox.h"
#include "foundation/TextUtil.h"

#include "ui/GetTextDlg.h"

const char CONFIG_OBJECT_NAME_CHARS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";

namespace {
ConfigNameDlgHook& NameDlgHook()
{
    static ConfigNameDlgHook hook;
    return hook;
}

// The hook runs after the base class has initialised the dialog, so it finds the controls and the
// initial text in place.
class CConfigNameDlg : public CGetTextDlg {
public:
    using CGetTextDlg::CGetTextDlg;
    BOOL OnInitDialog() override
    {
        const BOOL r = CGetTextDlg::OnInitDialog();
        if (NameDlgHook())
            NameDlgHook()(*this);
        return r;
    }
};

void RefillNames(CDataExchange* pDX, int nIDC, const CNamedStringMap& definitions, const CNamedIntMap& ids)
{
    HWND hCtrl = pDX->m_pDlgWnd ? ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    // Only a control with its own lasting window object is found; otherwise, or when it is neither
    // a combo nor a list box, nothing is refilled.
    CWnd* pCtrl = hCtrl ? CWnd::FromHandlePermanent(hCtrl) : nullptr;
    auto idOf = [&ids](const CString& key) {
        int id = -1;
        // A name without an entry in ids keeps -1 as its item data.
        ids.Lookup(key, id);
        return id;
    };
    CStringArray names;
    POSITION pos = definitions.GetStartPosition();
    while (pos) {
        CString key, value;
        definitions.GetNextAssoc(pos, key, value);
        names.Add(key);
    }
    if (auto* pCombo = dynamic_cast<CComboBox*>(pCtrl)) {
        pCombo->ResetContent();
        // The id is set at the index AddString returns, because a sorted box may insert the name
        // anywhere, not at position i.
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            pCombo->SetItemData(pCombo->AddString(names[i]), DWORD_PTR(idOf(names[i])));
    } else if (auto* pList = dynamic_cast<CListBox*>(pCtrl)) {
        pList->ResetContent();
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            pList->SetItemData(pList->AddString(names[i]), DWORD_PTR(idOf(names[i])));
        pList->SetTabStops();
    }
}
}  // namespace

ConfigNameDlgHook SetConfigNameDlgHook(ConfigNameDlgHook hook)
{
    ConfigNameDlgHook before = std::move(NameDlgHook());
    NameDlgHook() = std::move(hook);
    return before;
}

BOOL PromptForNewConfigObjectName(CString& name, CWnd* pParent, LPCTSTR kindName, const CNamedStringMap& definitions)
{
    const CString kind(kindName ? kindName : "");
    CString prompt;
    prompt.Format("Enter a name for the new %s:", (LPCTSTR)LowerCaseInSentence(kindName));
    CString initial = name;
    // Each round builds a new dialog, and a name already taken comes back as its initial text for
    // the user to edit.
    for (;;) {
        CConfigNameDlg dlg(IDD_GET_TEXT, pParent);
        dlg.SetCaptionF("New %s", (LPCTSTR)kind);
        dlg.SetAllowEmpty(FALSE, 2008);
        dlg.SetPrompt(prompt);
        dlg.SetInitialText(initial);
        dlg.SetAllowedChars(CONFIG_OBJECT_NAME_CHARS);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        const CString entered = dlg.GetText();
        CString existing;
        if (!definitions.Lookup(entered, existing)) {
            // The caller's name changes only here, so a cancel leaves it as it was.
            name = entered;
            return TRUE;
        }
        WarningMsg(nullptr, 0, "There is already a %s with the name '%s'.\n\nPlease choose a different name.",
                   LowerCaseInSentence(kindName), entered);
        initial = entered;
    }
}

BOOL DDV_ConfigObjectName(CString& name, CDataExchange* pDX, int nIDC, LPCTSTR kindName, ConfigObjectAddFn addFn,
                          CNamedStringMap& definitions, CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn defaultFn,
                          void* pOwner, LPARAM lUser)
{
    CString known;
    // FALSE means that nothing was added, not that the check failed; TRUE is returned only after
    // an add.
    if (definitions.Lookup(name, known))
        return FALSE;
    const CString kind = LowerCaseInSentence(kindName);
    if (!YesNoMsg(nullptr, 0, "The %s '%s' is not known.\n\nDid you mean to add a %s?", kind, name, kind)) {
        pDX->PrepareCtrl(nIDC);
        // Fail leaves by an exception, as in MFC, so a refused name never reaches the add function
        // below. PrepareCtrl must come first to tell it which control gets the focus.
        pDX->Fail();
    }
    if (!addFn || !addFn(name, pDX->m_pDlgWnd, definitions, ids, defaultFn, pOwner, lUser)) {
        pDX->PrepareCtrl(nIDC);
        pDX->Fail();
    }
    // The maps are read after the add, so the list shows what they hold now.
    RefillNames(pDX, nIDC, definitions, ids);
    return TRUE;
}
