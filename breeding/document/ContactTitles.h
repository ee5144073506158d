// Contact titles: the standard forms of address ("Mr", "Dr.", "Mr & Mrs") offered in the Title
// box of the contact window. Each breeding database keeps a list of their names; a title is only
// its name.
#pragma once

#include "foundation/ConfigObject.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"

class CContactTitle : public CConfigObject {
    DECLARE_DYNCREATE(CContactTitle)
public:
    CContactTitle() = default;

    CConfigObject* Clone() const override;
    // Equal ids.
    BOOL IsEqual(const CCloneableObject& other) const override;
    // The version entry "a" as a packed list ("a1,1,a").
    CString SaveToString() const override;
    // Accepts exactly the version entry "a".
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // There is nothing to edit: accepted at once.
    BOOL EditProperties(CWnd*, const CString&, BOOL, void*, LPARAM) override { return TRUE; }
};

class CContactTitleMapMgr : public CPvDocConfigObjectMapMgr {
public:
    CContactTitleMapMgr();

    // An empty list receives the 21 default titles; a list with any title is left alone.
    void CreateDefaults(DWORD dwKindArg) override;

    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
};
