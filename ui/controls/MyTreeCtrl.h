// The toolkit's tree view: every item carries an object derived from CMyTreeCtrlItem as its
// data; branches can show the toolkit's folder pictures, closed and open; an item can be
// revealed by its text; the selected item's text goes to dialog-data exchange.
#pragma once

#include "platform/window/CommonControls.h"
#include "platform/window/Dialog.h"

#include "resources/toolkit/ToolkitPictures.h"

class CMyTreeCtrlItem : public CObject {
public:
    HTREEITEM m_hItem = nullptr;
    int m_nOpenImage = PIC_FOLDER_OPEN;
    int m_nClosedImage = PIC_FOLDER_CLOSED;

    virtual BOOL IsLeaf() const = 0;
    // Inserts the item (and what belongs under it) under the parent, storing its handle.
    virtual void InsertIntoTree(CTreeCtrl& tree, HTREEITEM hParent) = 0;
    // Itself when it is a leaf, else null.
    virtual CMyTreeCtrlItem* GetFirstLeaf();
    virtual CString GetText() const;
    virtual int GetId() const;
    // Itself when its text is the text (exactly) or its id the id, else null.
    virtual CMyTreeCtrlItem* FindByText(LPCTSTR text);
    virtual CMyTreeCtrlItem* FindById(int nId);
};

class CMyTreeCtrl : public CTreeCtrl {
    DECLARE_DYNCREATE(CMyTreeCtrl)
public:
    // Flags of ShowItem and ShowItemByText.
    enum : UINT {
        SHOW_KEEPEXPANDED = 1,  // leave the top level as it is
        SHOW_COLLAPSEONLY = 2,  // stop after collapsing
        SHOW_NOSCROLL = 4,      // expand the way to the item but do not scroll to it
    };

    // Without a class name a tree view is made; the folder pictures are attached after.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // The toolkit's pictures become the tree's (for trees subclassed from dialogs).
    void AttachFolderPictures();

    // Collapses each child of the root item (one level).
    void CollapseTopLevel();
    // Expands the item and the way to it below the root item's children.
    void ExpandToItem(HTREEITEM hItem);
    BOOL ShowItem(HTREEITEM hItem, UINT nFlags);
    void ShowItemByText(LPCTSTR text, UINT nFlags);

    CMyTreeCtrlItem* GetItemObject(HTREEITEM hItem) const;
    // The selected item's text when it is a leaf; the text of its first leaf.
    CString GetSelectedLeafText() const;
    CString GetSelectedFirstLeafText() const;

    BOOL OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);

    int m_bFolderPictures = 0;
    int m_bAutoDelete = 0;

protected:
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

// Loading shows the item with the text; saving takes the selected leaf's text (flag 1: the
// selection must be a leaf, else "Please select %s." with the label fails the exchange), or
// the first leaf's text below the selection.
void DDX_MyTreeSelection(CDataExchange* pDX, int nIDC, CMyTreeCtrl& tree, CString& value, LPCTSTR label, UINT nFlags);
