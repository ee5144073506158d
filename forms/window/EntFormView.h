// The base of the record form views (document, text and HTML forms) of the form pane: it
// keeps the register, the record shown and the form shown, picks the form by the one rule of
// the current form (registers/CurrentForm.h), and keeps the status bar and the pane's caption
// current. The form types derive their views from it and draw the form in ShowForm. Their
// context menus end with the record's own menu, whose entries act on that record.
#pragma once

#include "platform/base/String.h"

#include "resources/forms/ids/FormsDialogs.h"

#include "fields/EntryNo.h"
#include "registers/window/EntCmdRouting.h"

#include "ui/views/StatusBarView.h"

class CMenu;
class CReg;

class CEntFormView : public CStatusBarView {
    DECLARE_DYNAMIC(CEntFormView)
public:
    // The status-bar pane that names the kind of form shown ("Document", "Design", "Text",
    // "HTML"); the record shown is named in the pane after it.
    static constexpr UINT kDocumentPaneId = IDS_FORM_VIEW_KIND_PANE;

    // Every form view has its status bar with the pane of the kind of form.
    CEntFormView();

    // The form type of the view: 0, 1 or 2.
    virtual int GetFormType() const = 0;
    // Shows the named form (empty: none).
    virtual void ShowForm(const CString& name) = 0;
    // The status bar names the record shown (the form views name their kind first).
    virtual void UpdateStatusText();

    // Hint bit 0: the user chose another form; otherwise the register's hierarchy of forms
    // is built again, since the forms may have changed.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnInitialUpdate() override;

    // The register (attached when it is another than the one attached), the list the record
    // was picked from and the record.
    void SetRecord(CReg* pReg, const void* pSource, int nEntry);
    BOOL HasDisplayedRecord() const;
    CString GetRecordText() const;
    CReg* GetReg() const { return m_pReg; }
    int GetEnt() const { return m_nEntry; }
    const CString& GetDisplayedFormName() const { return m_strDisplayedForm; }

    // An entry of the record's menu goes to its record first; then the view's own routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const CEntPopupItemTable& GetPopupTable() const { return m_popupTable; }

protected:
    // Appends the record's own menu (the entries the record list offers for it) as a submenu
    // titled with the record's name and the Go To picture, greyed when it has no entries. Its
    // entries are bound to that record, which need not be the record the list has selected
    // (an ancestor in a chart). Nothing for no record.
    void AppendRecordMenu(CMenu& menu, CReg* pReg, int nEntry);
    // Tracks the context menu at the screen point with the view as its owner: the entries'
    // states come from the view, then from the main window. An entry of the record's menu runs
    // on its record at once; any other command chosen is returned for the caller to send on
    // (0: none, or done).
    UINT TrackContextMenu(CMenu& menu, CPoint ptScreen);
    // The Print button's drop-down of recently printed forms, opened below the button: an entry
    // per name, with the picture of the Go to entry that its form's id names. The name chosen;
    // empty for none.
    CString ChooseRecentForm(const CStringArray& names) const;

    virtual void OnRegisterAttached();
    virtual void OnRecordChanged();

    CReg* m_pReg = nullptr;
    const void* m_pSource = nullptr;
    int m_nEntry = ENTRY_NONE;
    CString m_strDisplayedForm;
    BOOL m_bFirstTime = TRUE;

private:
    // The rows of the record's menu while the context menu shows.
    CEntPopupItemTable m_popupTable;
    BOOL m_bTrackingMenu = FALSE;
};
