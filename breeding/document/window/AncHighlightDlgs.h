// The dialogs of the custom ancestor highlights: the highlight (its method, field, output text
// and items), an item (its conditions, its fill and the fills of generation ranges behind the
// matching ancestor) and a range; the list of the database's highlights as the configurable
// objects' list dialog works it; and the command that edits the database's list.
//
// Map: CPvRectAncUserHighlightsList / ...EditObj / ...Dlg (the list's side, list dialog 411), CPvRectAncUserHighlightDlg
// (923), CPvRectAncUserHighlightItemDlg (924), CPvRectAncUserHighlightItemAncestryRangeDlg
// (1021), EditAncUserHighlights (command 35333).
#pragma once

#include "foundation/ConfigObject.h"
#include "foundation/OwningArray.h"

#include "fields/FieldArray.h"
#include "registers/window/EntCriteriaEditors.h"

#include "ui/MyDialog.h"
#include "ui/config/ConfigObjectsDlg.h"
#include "ui/controls/ListBoxOrComboBox.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "ui/highlight/BackgroundHighlightDlg.h"

#include "breeding/document/AncUserHighlight.h"

class CPvDoc;
class CReg;

// ---- The list ---------------------------------------------------------------------------------

// The names of the highlights beside the highlights, and the one highlight that travels between
// the list dialog and its edit object. The list dialog works on names; each of its hooks finds
// the name (exactly, letter case counting) and does nothing for a name it does not hold.
class CPvRectAncUserHighlightsList {
public:
    // The kind number of the highlights' edit objects.
    static constexpr int EDIT_KIND = 41;
    // The definition text the list dialog keeps for each name; the highlight itself stays here.
    static constexpr LPCTSTR PLACEHOLDER_DEFINITION = "fred";

    CReg* m_pReg = nullptr;  // the animals, whose fields the highlights use
    CStringArray m_names;
    COwningObArray m_highlights;  // CPvRectAncUserHighlight, parallel to the names
    CPvRectAncUserHighlight m_editHighlight;

    // Clones of the highlights, with their names.
    void SetHighlights(const CObArray& highlights);
    // The list dialog's maps: the placeholder text and the kind number for every name.
    void FillMaps(CNamedStringMap& definitions, CNamedIntMap& kinds) const;
    int FindName(const CString& name) const;
    CPvRectAncUserHighlight* GetHighlight(int i) const
    {
        return static_cast<CPvRectAncUserHighlight*>(m_highlights.GetAt(i));
    }

    void DeleteByName(const CString& name);
    // Add and add-a-clone: the name and a clone of the edit highlight at the end.
    void AddByName(const CString& name);
    void StoreByName(const CString& name);
    void Rename(const CString& oldName, const CString& newName);
    void LoadByName(const CString& name);
    // On OK: every highlight takes the name at its position.
    void ApplyNames();
};

// The configurable object that stands for one highlight in the list dialog; its text form is the
// placeholder, the highlight goes through the list's edit highlight.
class CPvRectAncUserHighlightsDlgEditObj : public CConfigObject {
    DECLARE_DYNCREATE(CPvRectAncUserHighlightsDlgEditObj)
public:
    CPvRectAncUserHighlightsDlgEditObj() = default;

    CConfigObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override { m_highlight.Reset(); }
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    int m_nKind = -1;
    CPvRectAncUserHighlight m_highlight;
    CPvRectAncUserHighlightsList* m_pOwner = nullptr;
};

// The configurable objects' list dialog over the highlights: it works on names, its hooks keep
// the list's highlights in step.
class CPvRectAncUserHighlightsDlg : public CConfigObjectsDlg {
    DECLARE_DYNAMIC(CPvRectAncUserHighlightsDlg)
public:
    // lUser: the number the command hands to the list dialog.
    CPvRectAncUserHighlightsDlg(CPvRectAncUserHighlightsList& list, CWnd* pParent, LPARAM lUser);

    void OnEditObjectCreated() override;
    void OnNameDeleted(const CString& name) override { m_highlights.DeleteByName(name); }
    void OnObjectAdded(const CString& name) override { m_highlights.AddByName(name); }
    void OnObjectEdited(const CString& name) override { m_highlights.StoreByName(name); }
    void OnNameChanged(const CString& oldName, const CString& newName) override
    {
        m_highlights.Rename(oldName, newName);
    }
    void OnNameDuplicated(const CString& oldName, const CString& newName) override;
    void OnBeforeLoadEditObject(const CString& name) override { m_highlights.LoadByName(name); }

    CPvRectAncUserHighlightsList& m_highlights;
};

// Runs the list dialog over the list: IDOK or IDCANCEL. The database's list windows install
// RunAncHighlightList at start; without a runner (a test of this layer alone) the command does
// nothing.
using AncHighlightListRunner = INT_PTR (*)(CPvRectAncUserHighlightsList& list, CWnd* pParent);
AncHighlightListRunner SetAncHighlightListRunner(AncHighlightListRunner runner);
INT_PTR RunAncHighlightList(CPvRectAncUserHighlightsList& list, CWnd* pParent);

// Command 35333: the database's highlights in the list dialog; OK replaces the database's list,
// marks it changed and updates the views.
void EditAncUserHighlights(CPvDoc& doc);

// ---- The highlight ---------------------------------------------------------------------------

class CPvRectAncUserHighlightDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPvRectAncUserHighlightDlg)
public:
    CPvRectAncUserHighlightDlg(CReg* pReg, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnMethod();
    void OnMethodClicked(UINT nID);
    void OnAdd();
    void OnDuplicate();
    void OnItemsSelChange();
    LRESULT OnPreviewUpdate(WPARAM, LPARAM);
    void PostPreviewUpdate();

    CMyListBox& GetItemList() { return m_items; }
    CBackgroundHighlightWnd& GetPreview() { return m_preview; }

    CPvRectAncUserHighlight m_highlight;  // the working copy
    CReg* m_pReg;

protected:
    DECLARE_MESSAGE_MAP()

private:
    class CEditHandler : public CListBoxOrComboBoxHandler {
    public:
        explicit CEditHandler(CPvRectAncUserHighlightDlg& dlg) : m_dlg(dlg) {}
        UINT HandleItem(int nIndex, const CString& text, int nImage, DWORD_PTR data) override;

    private:
        CPvRectAncUserHighlightDlg& m_dlg;
    };
    class CDeleteHandler : public CListBoxOrComboBoxHandler {
    public:
        explicit CDeleteHandler(CPvRectAncUserHighlightDlg& dlg) : m_dlg(dlg) {}
        UINT HandleItem(int nIndex, const CString& text, int nImage, DWORD_PTR data) override;

    private:
        CPvRectAncUserHighlightDlg& m_dlg;
    };

    int GetCheckedMethod() const;
    CFieldArray GetOfferedFields() const;
    void UpdateButtons();
    // Inserts the item's entry (the list keeps the item); -1 for the end.
    int InsertItemEntry(int nIndex, CPvRectAncUserHighlightItem* pItem);
    void SelectOnly(int nIndex);

    CMyListBox m_items;
    CMyButton m_up, m_down, m_edit, m_delete;
    CMoveUpHandler m_upHandler;
    CMoveDownHandler m_downHandler;
    CEditHandler m_editHandler{*this};
    CDeleteHandler m_deleteHandler{*this};
    CBackgroundHighlightWnd m_preview;
    COwningObArray m_ownedItems;  // the items the list's entries point to
    BOOL m_bInitialising = TRUE;
    BOOL m_bPreviewPosted = FALSE;
};

// ---- An item ----------------------------------------------------------------------------------

class CPvRectAncUserHighlightItemDlg : public CBackgroundHighlightDlg {
    DECLARE_DYNAMIC(CPvRectAncUserHighlightItemDlg)
public:
    CPvRectAncUserHighlightItemDlg(CReg* pReg, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnRangeSelChange();
    void OnNewRange();
    void OnEditRange();
    void OnDeleteRange();

    int GetCurrentSlot() const { return m_nSlot; }

    CPvRectAncUserHighlightItem m_item;  // the working copy
    CReg* m_pReg;
    // The record search's condition editor on the item's conditions and their mode.
    CEntMatchCtrls m_conditionCtrls;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CBackgroundHighlight& SlotFill();
    // The fill controls' value into the current slot.
    void StoreShownFill();
    void RebuildRangeList();
    // The clashing range's index, -1 when none (nSkip: the range being edited).
    int FindClash(const CPvRectAncUserHighlightItemAncestryRange& range, int nSkip) const;
    // Sorts the ranges and makes the one with these generations current.
    void SortAndSelect(int nMinGen, int nMaxGen);

    int m_nSlot = -1;  // -1: the ancestor itself, else a range
    int m_nBusy = 1;   // list notifications of the dialog's own rebuilding are ignored
};

// ---- A range ----------------------------------------------------------------------------------

class CPvRectAncUserHighlightItemAncestryRangeDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPvRectAncUserHighlightItemAncestryRangeDlg)
public:
    explicit CPvRectAncUserHighlightItemAncestryRangeDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CPvRectAncUserHighlightItemAncestryRange m_range;
};
