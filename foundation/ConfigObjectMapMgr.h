// The manager of one configurable kind: name -> definition text and name -> id, the stored
// form of both maps, and the name operations forwarded to the kind's callbacks.
#pragma once

#include "platform/base/Object.h"

#include "foundation/ConfigObject.h"
#include "foundation/NamedMaps.h"

class CArchive;
class CConfigObjectRefCtrls;
class CConfigObjectListDlg;
struct CRuntimeClass;

// Sets up a kind's selector controls.
using ConfigObjectSelectorFn = void (*)(const CStringArray& fixedNames, CDataExchange* pDX, int nIDC, CString& value,
                                        CConfigObjectRefCtrls* pCtrls, DWORD dwFlags, CNamedStringMap& definitions,
                                        CNamedIntMap& ids, void* pOwner, LPARAM lUser1, LPARAM lUser2);

// Stored definition texts beyond this inflated size are treated as damaged.
constexpr DWORD CONFIG_DEFINITION_MAX_SIZE = 16u * 1024u * 1024u;

// What the list dialog of a kind shows and allows, for kinds that take the stock dialog.
struct CConfigObjectListOptions {
    CRuntimeClass* pObjectClass = nullptr;  // the kind's class; without it nothing can be made or edited
    CString strButtonNoun;                  // added to the button captions
    CString strCaptionFormat;               // empty: the template's caption
    int nMaxCount = -1;                     // -1: no limit
    BOOL bEditingDisabled = FALSE;          // no Duplicate and no Update
    BOOL bListFixed = FALSE;                // no Rename and no Delete
    BOOL bWideCharSet = FALSE;              // names may hold ",;&$*()@+#/'%" too
    BOOL bPlainList = FALSE;                // bare names: the list box keeps its texts itself
    CString strSummaryHeading;              // a column of the summaries beside the names, headed so
};

class CConfigObjectMapMgr : public CObject {
public:
    explicit CConfigObjectMapMgr(UINT nHashSize = 17);
    ~CConfigObjectMapMgr() override = default;
    CConfigObjectMapMgr(const CConfigObjectMapMgr&) = delete;
    CConfigObjectMapMgr& operator=(const CConfigObjectMapMgr&) = delete;

    void Serialize(CArchive& ar) override;
    virtual void RemoveAll();
    virtual void CreateDefaults(DWORD dwKindArg);
    // The kind's list dialog over copies of both maps, taken back on OK (OnChanged when they
    // differ); FALSE on Cancel and when the kind has no list dialog.
    virtual BOOL ShowListDialog(void* pOwner, CString* pSelectedName, const CString& preselect);
    // Whether the program has a list dialog for this list (its kind's own or the stock one):
    // ShowListDialog's FALSE then means Cancel, not "no dialog".
    BOOL HasListDialog() const;
    virtual void GetFixedNames(CStringArray& names) const;
    virtual void GetUndeletableNames(CStringArray& names) const;
    virtual BOOL PromptForNewName(CString& name, CWnd* pParent, LPARAM lUser);
    virtual BOOL AddNew(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser);
    virtual BOOL EditByName(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser);
    virtual BOOL CheckNameOrAdd(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser);
    virtual BOOL ValidateName(CString& name, CDataExchange* pDX, int nIDC, void* pOwner, LPARAM lUser);
    virtual void SetUpSelector(CDataExchange* pDX, int nIDC, CString& value, CConfigObjectRefCtrls* pCtrls,
                               DWORD dwFlags, void* pOwner, LPARAM lUser1, LPARAM lUser2);
    // A new list dialog (owned by the caller): the stock one the window layer installs, or
    // none.
    virtual CConfigObjectListDlg* CreateListDialog(int nReserved, void* pOwner);
    virtual void OnChanged(void* pOwner);

    // The stored form of one definition text, and back. A stored text that is damaged
    // gives an empty definition.
    static CString StoreTransform(const CString& definition);
    static CString LoadTransform(const CString& stored);

    CNamedStringMap m_definitions;
    CNamedIntMap m_ids;
    ConfigObjectPromptFn m_pfnPrompt = nullptr;
    ConfigObjectAddFn m_pfnAdd = nullptr;
    ConfigObjectEditFn m_pfnEdit = nullptr;
    ConfigObjectValidateFn m_pfnValidate = nullptr;
    ConfigObjectCheckOrAddFn m_pfnCheckOrAdd = nullptr;
    ConfigObjectSelectorFn m_pfnSelector = nullptr;
    CString m_strKindName;
    CString m_strPluralName;
    CString m_strNote;
    ConfigObjectDefaultDefinitionFn m_pfnDefaultDefinition = nullptr;
    CConfigObjectListOptions m_listOptions;
};

// The add, edit and check-or-add callbacks of a manager whose objects are of one class, with the
// kind's name from the function; Install puts them on the manager.
template <class TObject, const CString& (*KindName)()> struct CConfigObjectKindCallbacks {
    static BOOL Add(const CString& name, CWnd* pParent, CNamedStringMap& definitions, CNamedIntMap& ids,
                    ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser)
    {
        TObject temp;
        return AddNewConfigObject(name, pParent, KindName(), temp, definitions, ids, defaultFn, pOwner, lUser);
    }
    static BOOL Edit(const CStringArray& fixedNames, const CString& name, CWnd* pParent, CNamedStringMap& definitions,
                     CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser)
    {
        TObject temp;
        return EditConfigObjectByName(fixedNames, name, pParent, KindName(), temp, definitions, ids, defaultFn, pOwner,
                                      lUser);
    }
    static BOOL CheckOrAdd(const CString& name, CWnd* pParent, CNamedStringMap& definitions, CNamedIntMap& ids,
                           ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser)
    {
        return CheckConfigObjectNameOrAdd(name, pParent, KindName(), Add, definitions, ids, defaultFn, pOwner, lUser);
    }
    static void Install(CConfigObjectMapMgr& mgr)
    {
        mgr.m_pfnAdd = Add;
        mgr.m_pfnEdit = Edit;
        mgr.m_pfnCheckOrAdd = CheckOrAdd;
    }
};
