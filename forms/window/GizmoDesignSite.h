#pragma once
// The dialogs and questions the merge-field designer shows: "Merge Field", "Merge Fields
// Common Data" and the delete question. The form view adds the rest of the site (its
// register, its change brackets, the tracker that moves and draws rectangles, repainting).
#include "forms/GizmoDesign.h"

class CWnd;

class CGizmoDialogSite : public CGizmoDesignSite {
public:
    explicit CGizmoDialogSite(CWnd* pParent) : m_pParent(pParent) {}

    BOOL EditItem(CGizmoBoxItem& item, const std::vector<CGizmoBoxItem*>& boxItems) override;
    BOOL EditCommonData(const std::vector<CGizmoBoxItem*>& items) override;
    // Yes and No, No the default; the answers for all remaining items come with the message
    // box's extended buttons.
    int AskDelete(const CString& question, BOOL more) override;

protected:
    CWnd* m_pParent;
};
