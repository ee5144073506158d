// The views of one pane, each under a label; one of them shows at a time, and a switch asks
// the manager first. The record view's managers build on it with a combo box that switches.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/window/Frame.h"

#include <vector>

class CWnd;

class CViewManager : public CObject {
    DECLARE_DYNAMIC(CViewManager)
public:
    CViewManager();
    ~CViewManager() override;

    // Where the views are made and shown, and the id the first one gets.
    void SetParentWnd(CWnd* pParent, UINT nFirstID = 0xE900);
    CWnd* GetParentWnd() const { return m_pParent; }

    // Makes the pane's views (the derived manager's own set).
    virtual void CreateViews(CCreateContext* pContext) = 0;
    // Makes a view of the class under the label at the position (-1 appends); null when it
    // cannot be made.
    CWnd* AddView(int nPosition, LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CCreateContext* pContext);
    // Adds a view already made.
    CWnd* AddView(int nPosition, LPCTSTR lpszLabel, CWnd* pView);

    int GetCount() const { return int(m_items.size()); }
    CWnd* GetView(int i) const;
    CString GetLabel(int i) const;
    int GetCurSel() const { return m_nCurSel; }
    // Shows the view at the position, the others hidden, once the switch test allows it.
    BOOL SelectView(int nPosition);
    virtual BOOL CanSwitch(int nFrom, int nTo);

private:
    struct CItem {
        CString label;
        CWnd* view;
    };
    std::vector<CItem> m_items;
    CWnd* m_pParent = nullptr;
    UINT m_nNextID = 0xE900;
    int m_nCurSel = -1;
};
