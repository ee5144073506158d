/*
 * Carries out the shared steps of asking about, adding and editing a named setting whose
 * definition text and id live in two maps lent by the caller. The caller also lends a scratch
 * object: it is reset or loaded, edited by the user in EditProperties, and saved back into both
 * maps only after confirmation. CheckConfigObjectNameOrAdd leads from an unknown name to the
 * kind's add function, and the caption helpers supply the window texts.
 */
#include "foundation/ConfigObject.h"

#include "foundation/MsgBox.h"
#include "foundation/TextUtil.h"

const char CONFIG_OBJECT_WIDE_NAME_CHARS[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,;&$*()@+#/'%";

const char FORM_NAME_CHARS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,;&$";

IMPLEMENT_DYNAMIC(CConfigObject, CObject)

CString CConfigObject::GetPropertiesTip(LPCTSTR kindName, LPARAM) const
{
    CString s;
    s.Format("Click here to view/update the properties of the selected %s.", LowerCaseInSentence(kindName));
    return s;
}

CString CConfigObject::GetPropertiesTitle(LPCTSTR kindName, LPARAM) const
{
    return CString(kindName ? kindName : "") + " Properties";
}

CString CConfigObject::GetPropertiesCaption(const CString& name, LPCTSTR kindName, LPARAM lUser) const
{
    // The title comes from the virtual GetPropertiesTitle, so a kind that overrides it changes
    // this caption too: Body of kind Style gives 'Body' Style Properties.
    return "'" + name + "' " + GetPropertiesTitle(kindName, lUser);
}

BOOL CheckConfigObjectNameOrAdd(const CString& name, CWnd* pParent, LPCTSTR kindName, ConfigObjectAddFn addFn,
                                CNamedStringMap& definitions, CNamedIntMap& ids,
                                ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser)
{
    CString known;
    if (definitions.Lookup(name, known))
        return FALSE;
    const CString kind = LowerCaseInSentence(kindName);
    if (!YesNoMsg(nullptr, 0, "The %s '%s' is not known.\n\nDid you mean to add a %s?", kind, name, kind))
        return FALSE;
    return addFn && addFn(name, pParent, definitions, ids, defaultFn, pOwner, lUser);
}

BOOL AddNewConfigObject(const CString& name, CWnd* pParent, LPCTSTR kindName, CConfigObject& temp,
                        CNamedStringMap& definitions, CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn, void* pOwner,
                        LPARAM lUser)
{
    temp.Reset();
    const CString caption = "New " + CString(kindName ? kindName : "") + " '" + name + "'";
    if (!temp.EditProperties(pParent, caption, TRUE, pOwner, lUser))
        return FALSE;
    // Both maps are written together, because CConfigObjectMapMgr::Serialize drops a name found in
    // only one of them.
    definitions.SetAt(name, temp.SaveToString());
    ids.SetAt(name, temp.m_nId);
    return TRUE;
}

BOOL EditConfigObjectByName(const CStringArray& fixedNames, const CString& name, CWnd* pParent, LPCTSTR kindName,
                            CConfigObject& temp, CNamedStringMap& definitions, CNamedIntMap& ids,
                            ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner, LPARAM lUser)
{
    for (INT_PTR i = 0; i < fixedNames.GetSize(); ++i) {
        if (fixedNames[i].CompareNoCase(name) == 0) {
            WarningMsg(nullptr, 0, "Sorry, this %s is fixed and may not be edited.", LowerCaseInSentence(kindName));
            return FALSE;
        }
    }
    CString loaded;
    definitions.Lookup(name, loaded);
    int storedId = -1;
    ids.Lookup(name, storedId);
    if (loaded.IsEmpty() && defaultFn)
        loaded = defaultFn(name, pOwner, lUser);
    if (!temp.LoadFromString(loaded))
        return FALSE;
    // Set after loading, because LoadFromString resets the object first.
    temp.m_nId = storedId;
    const CString caption = temp.GetPropertiesCaption(name, kindName, lUser);
    if (!temp.EditProperties(pParent, caption, FALSE, pOwner, lUser))
        return FALSE;
    const CString saved = temp.SaveToString();
    // Confirming without a change stores nothing, so a name shown from its default text stays
    // without a definition of its own. A new id alone, say 5 in place of 3, still counts as a
    // change.
    if (saved == loaded && temp.m_nId == storedId)
        return FALSE;
    definitions.SetAt(name, saved);
    ids.SetAt(name, temp.m_nId);
    return TRUE;
}
