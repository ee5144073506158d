// Organising a register's saved searches or saved tag searches in the list dialog of
// configurable objects (New, Duplicate, Update, Rename, Delete).
#pragma once

#include "database/SavedSearch.h"

#include "ui/config/ConfigObjectsDlg.h"

#include <functional>
#include <memory>
#include <vector>

class CReg;
class CSavedSearchesDlg;

// One saved search as the list dialog edits it. Its contents never pass through text: the
// definition is always "fred", and the search travels through the dialog's scratch search.
class CSavedSearchesDlgEditObj : public CConfigObject {
    DECLARE_DYNCREATE(CSavedSearchesDlgEditObj)
public:
    CSavedSearchesDlgEditObj() = default;

    CConfigObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override { m_search.Reset(); }
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    CSavedSearch m_search;
    CSavedSearchesDlg* m_pOwner = nullptr;
};

class CSavedSearchesDlg : public CConfigObjectsDlg {
    DECLARE_DYNAMIC(CSavedSearchesDlg)
public:
    enum { modeSearches = 0, modeTagSearches = 1 };

    // Works on copies of the register's saved searches of the mode.
    CSavedSearchesDlg(CWnd* pParent, CReg& reg, int nMode);
    ~CSavedSearchesDlg() override;

    CReg& GetReg() const { return m_reg; }
    int GetMode() const { return m_nMode; }
    // The searches as the dialog leaves them, in order.
    const std::vector<std::unique_ptr<CSavedSearch>>& GetSearches() const { return m_searches; }
    // Replaces the register's saved searches of the mode with the dialog's.
    void ApplyTo(CReg& reg) const;

    // The edited contents pass through it.
    CSavedSearch m_scratch;

    // How a saved tag search's conditions are edited; without one, in the search editor
    // captioned "Search And Tag".
    using TagSearchEditor = std::function<BOOL(CWnd* pParent, CReg& reg, CEntMatchData& match)>;
    static TagSearchEditor& EditTagSearch();

    void OnEditObjectCreated() override;
    void OnBeforeLoadEditObject(const CString& name) override;
    void OnObjectAdded(const CString& name) override;
    void OnObjectEdited(const CString& name) override;
    void OnNameDuplicated(const CString& oldName, const CString& newName) override;
    void OnNameChanged(const CString& oldName, const CString& newName) override;
    void OnNameDeleted(const CString& name) override;

private:
    CSavedSearch* Find(const CString& name) const;

    CReg& m_reg;
    int m_nMode;
    std::vector<std::unique_ptr<CSavedSearch>> m_searches;
};

// Runs the dialog for the register's searches of the mode; on OK the register takes them and
// is marked changed. TRUE on OK.
BOOL OrganiseSavedSearches(CWnd* pParent, CReg& reg, int nMode);
