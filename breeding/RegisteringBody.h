// Registering bodies: the organisations animals are registered with. Each breeding database
// keeps a list of their names; a registering body is only its name.
#pragma once

#include "foundation/ConfigObject.h"

#include "database/RegDocConfigObjectMapMgr.h"

class CRegisteringBody : public CConfigObject {
    DECLARE_DYNCREATE(CRegisteringBody)
public:
    CRegisteringBody() = default;

    CConfigObject* Clone() const override;
    // Equal ids.
    BOOL IsEqual(const CCloneableObject& other) const override;
    // The version entry "a" as a packed list.
    CString SaveToString() const override;
    // Accepts exactly the version entry "a".
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // There is nothing to edit: accepted at once.
    BOOL EditProperties(CWnd*, const CString&, BOOL, void*, LPARAM) override { return TRUE; }
};

class CRegisteringBodyMapMgr : public CRegDocConfigObjectMapMgr {
public:
    // The position of the list among the breeding database's own lists is the document's.
    explicit CRegisteringBodyMapMgr(int nObjectKind = 0);

    // An empty list receives the default bodies ("ACBA"); a list with any name is left alone.
    void CreateDefaults(DWORD dwKindArg) override;

    // The names the list window lets the user type (wider than the usual set).
    static const char* const NAME_CHARS;
    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
};
