// A named, user-editable setting of one kind (a text style, a layout, a form, a code ...).
// The object does not hold its name: the manager of its kind keeps, per name, the object's
// definition text and an id, and an object is materialised only while it is used.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/Cloneable.h"
#include "foundation/NamedMaps.h"

class CWnd;
class CDataExchange;
class CConfigObject;

// The characters a name may hold in lists of bare names (registering bodies): the usual set
// (ui/ConfigObjectPrompt.h) and ",;&$*()@+#/'%".
extern const char CONFIG_OBJECT_WIDE_NAME_CHARS[];
// The characters a user form's name may hold.
extern const char FORM_NAME_CHARS[];

class CConfigObject : public CCloneableObject {
    DECLARE_DYNAMIC(CConfigObject)
public:
    CConfigObject() = default;

    // A new object of the same kind with the same id and fields; the caller owns it.
    CConfigObject* Clone() const override { return nullptr; }
    virtual void Reset() {}
    virtual CString SaveToString() const = 0;
    // Resets first; FALSE for a text the kind cannot read.
    virtual BOOL LoadFromString(const CString& text) = 0;
    virtual CString GetSummary() const = 0;
    virtual BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) = 0;
    virtual CString GetPropertiesTip(LPCTSTR kindName, LPARAM lUser) const;
    virtual CString GetPropertiesTitle(LPCTSTR kindName, LPARAM lUser) const;
    // The caption of the window that edits the object stored under the name: the name quoted,
    // then the properties title.
    CString GetPropertiesCaption(const CString& name, LPCTSTR kindName, LPARAM lUser) const;

    int m_nId = -1;  // -1: none yet
};

// The definition text to use for a name that has none.
using ConfigObjectDefaultDefinitionFn = CString (*)(const CString& name, void* pOwner, LPARAM lUser);

// The per-kind wrappers of the name operations, installed on a kind's manager.
using ConfigObjectPromptFn = BOOL (*)(CString& name, CWnd* pParent, CNamedStringMap& definitions, CNamedIntMap& ids,
                                      ConfigObjectDefaultDefinitionFn defaultFn, LPARAM lUser);
using ConfigObjectAddFn = BOOL (*)(const CString& name, CWnd* pParent, CNamedStringMap& definitions, CNamedIntMap& ids,
                                   ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser);
using ConfigObjectEditFn = BOOL (*)(const CStringArray& fixedNames, const CString& name, CWnd* pParent,
                                    CNamedStringMap& definitions, CNamedIntMap& ids,
                                    ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser);
using ConfigObjectValidateFn = BOOL (*)(CString& name, CDataExchange* pDX, int nIDC, CNamedStringMap& definitions,
                                        CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner,
                                        LPARAM lUser);
using ConfigObjectCheckOrAddFn = ConfigObjectAddFn;

// Asks whether to add an object of the unknown name and adds it on Yes; TRUE when one was
// added. Nothing to do for a name already known.
BOOL CheckConfigObjectNameOrAdd(const CString& name, CWnd* pParent, LPCTSTR kindName, ConfigObjectAddFn addFn,
                                CNamedStringMap& definitions, CNamedIntMap& ids,
                                ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser);

// Stores a new object under the name after the user confirmed its properties.
BOOL AddNewConfigObject(const CString& name, CWnd* pParent, LPCTSTR kindName, CConfigObject& temp,
                        CNamedStringMap& definitions, CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn defaultFn,
                        void* pOwner, LPARAM lUser);

// Edits the object stored under the name; TRUE when its definition or id changed.
BOOL EditConfigObjectByName(const CStringArray& fixedNames, const CString& name, CWnd* pParent, LPCTSTR kindName,
                            CConfigObject& temp, CNamedStringMap& definitions, CNamedIntMap& ids,
                            ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser);
