// The selector of a configurable object: a combo box (or list box) in a dialog that names an
// object of a kind, with an optional edit button beside it that opens the selected object's
// properties, or offers to add a typed name the kind does not hold yet. The owning dialog sets
// it up from the kind's manager at each data exchange (SetupFromMgr).
#pragma once

#include "foundation/ConfigObject.h"
#include "foundation/ConfigObjectMapMgr.h"

#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

#include <memory>

class CConfigObjectRefCtrls;

// Posted to the dialog after the edit button changed or added an object (wParam: the
// button's id), so that it can refill its selectors.
constexpr UINT WM_CONFIG_OBJECT_CHANGED = 0x420;

// Setup's flags.
enum EConfigObjectRefFlags : DWORD {
    corf_allowempty = 1,   // no selection for an unknown value; nothing chosen is no error
    corf_plainitems = 2,   // the control keeps its texts itself
    corf_nonamecheck = 4,  // a chosen name is not checked when saving
};

class CConfigObjectRefEditButton : public CMyButton, public CMyButtonClickHandler {
    DECLARE_DYNAMIC(CConfigObjectRefEditButton)
public:
    CConfigObjectRefEditButton() { m_pClickHandler = this; }
    BOOL OnClick(CMyButton* pButton) override;
    CConfigObjectRefCtrls* m_pCtrls = nullptr;
};

class CConfigObjectRefCtrls : public CObject {
    DECLARE_DYNAMIC(CConfigObjectRefCtrls)
public:
    CConfigObjectRefCtrls();
    ~CConfigObjectRefCtrls() override;

    // At every exchange of the owning dialog. nButtonId 0: no edit button.
    virtual void Setup(CRuntimeClass* pObjectClass, const CStringArray& fixedNames, CDataExchange* pDX, int nIDC,
                       int nButtonId, CString& selected, LPCTSTR kindName, LPCTSTR hint, ConfigObjectAddFn addFn,
                       ConfigObjectEditFn editFn, CNamedStringMap* pDefinitions, CNamedIntMap* pIds,
                       ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser, DWORD dwFlags);
    // Setup over the objects a manager holds, with its kind's class, names, note (as the hint)
    // and callbacks.
    void SetupFromMgr(CConfigObjectMapMgr& mgr, CDataExchange* pDX, int nIDC, int nButtonId, CString& selected,
                      void* pOwner, LPARAM lUser = 0, DWORD dwFlags = 0);
    // After an edit or an add through the button.
    virtual void OnChanged() {}

    // Refills the control with the names (ids as item data) and selects the name, or the one
    // selected before when none is given.
    void FillNames(LPCTSTR pszSelect = nullptr);
    CString GetSelectedName();
    void SelectName(const CString& name);
    void EnableWindow(BOOL bEnable);
    // The edit button's click.
    void OnEditButton();

    CStringArray m_fixedNames;
    CMyComboBox m_combo;
    CMyListBox m_list;
    BOOL m_bComboForm = FALSE;
    CConfigObjectRefEditButton m_button;
    CNamedStringMap* m_pDefinitions = nullptr;
    CNamedIntMap* m_pIds = nullptr;
    CString m_strKindName;
    int m_nControlId = 0;
    int m_nButtonId = 0;
    void* m_pOwner = nullptr;
    LPARAM m_lUser = 0;
    ConfigObjectAddFn m_pfnAdd = nullptr;
    ConfigObjectEditFn m_pfnEdit = nullptr;
    CRuntimeClass* m_pObjectClass = nullptr;
    std::unique_ptr<CConfigObject> m_pObject;
    ConfigObjectDefaultDefinitionFn m_pfnDefaultDefinition = nullptr;

private:
    CWnd& Control() { return m_bComboForm ? static_cast<CWnd&>(m_combo) : static_cast<CWnd&>(m_list); }
};
