// The record view of the form pane that shows the displayed record through a document form:
// the form window with its zoom and option combos and the printer line above it, and design
// mode, in which the form's boxes are edited on a working copy (the design form) and every box
// change is committed or reverted at once. Design mode is one program-wide state.
#pragma once

#include "platform/base/String.h"
#include "platform/window/Controls.h"

#include "forms/DocForm.h"
#include "forms/GizmoDesign.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/EntFormView.h"

#include <functional>
#include <memory>

class CDocFormView : public CEntFormView {
    DECLARE_DYNCREATE(CDocFormView)
public:
    CDocFormView();
    ~CDocFormView() override;

    int GetFormType() const override { return FORMTYPE_DOCUMENT; }
    void ShowForm(const CString& name) override;
    void UpdateStatusText() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC*) override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Design mode ----
    static BOOL IsDesignMode();
    // "You need to finish designing the form before you can do this".
    static void ShowFinishDesignModeMessage();
    // Keeps the design form's definition as the undo definition and returns it.
    CString BeginFormChange();
    // Shows the changed design form; when its layout has faults asks whether to keep the
    // change, and No (or bOk FALSE) puts the undo definition back. TRUE when the change stands.
    BOOL EndFormChange(BOOL bOk);
    CDocForm* GetDesignForm() { return m_pDesignForm.get(); }
    CDocFormWnd& GetFormWnd() { return m_wnd; }
    CComboBox& GetZoomCombo() { return m_zoomCombo; }

    // ---- What the commands do ----
    // A record is shown, the record kind has forms and the window laid the form out.
    BOOL IsFormRealized();
    // The design form's definition in design mode, else the stored or built-in one.
    CString GetDefinitionOfShownForm() const;
    BOOL EnterDesignMode();
    // FALSE when the user chose to stay (Cancel).
    BOOL LeaveDesignMode();
    void EditSelectedBoxProperties();
    void EditPrinterProperties();
    void EditFormProperties(LPARAM lFlags);
    void PrintForm(BOOL bSaveAsPictures);
    // The Print button's drop-down: the recently printed forms that still exist (none: Print).
    void PrintRecentForm();
    // The recently printed forms of the register that are still in its list.
    CStringArray GetRecentForms() const;
    // The record an item path leads to from the displayed record.
    BOOL ResolveItemPath(const CString& path, CReg*& pReg, int& nEntry) const;

    // What prints and saves a document form (the print job), installed with the form windows
    // at start.
    using PrintFn = std::function<void(CDocFormView& view, const CString& formName, const CString& definition,
                                       BOOL bSaveAsPictures, BOOL bQuick)>;
    static PrintFn& PrintService();
    // The steps from a record to a related one along an item path ("Father.Mother"): the
    // record kinds may install their own; by default each step names a reference field of
    // the register.
    using PathStepFn = std::function<BOOL(CReg*& pReg, int& nEntry, CString& path)>;
    static PathStepFn& PathStepResolver();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL ApplyLayout(int left, int top, int right, int bottom) override;
    void OnRecordChanged() override;
    LRESULT OnFormNotify(WPARAM wParam, LPARAM lParam);
    void OnZoomSelChange();
    void OnOptionSelChange();
    void ShowPopupMenu(const DesignEvent& event);
    // The merge-field designer's view of a window event on the selected merge-field box; FALSE
    // when the event is not on it.
    BOOL MakeGizmoEvent(const DesignEvent& event, CGizmoDesignEvent& design) const;
    // The merge-field commands (menu bar and context menu) go to the selected merge-field box.
    BOOL RouteGizmoCommand(UINT nID, int nCode, void* pExtra);
    DECLARE_MESSAGE_MAP()

private:
    CString LookUpDefinition(const CString& name) const;
    void StoreDefinition(const CString& name, const CString& definition);

    CDocFormWnd m_wnd{TRUE};
    CStatic m_zoomLabel;
    CComboBox m_zoomCombo;
    CStatic m_optionLabel;
    CComboBox m_optionCombo;
    CStatic m_description;
    BOOL m_bSuppressZoom = FALSE;
    CString m_strDesignStart;
    std::unique_ptr<CDocForm> m_pDesignForm;
    CString m_strUndo;
    // The merge field under the pointer while the context menu is up.
    CString m_strPointerItem;
    BOOL m_bPointerItemKnown = FALSE;
};
