// The button beside a group of fields on a record page ("Choose From Standard ~Breeds~") that
// drops down the selector list of a lookup database and, when the user picks an entry, copies
// the entry's linked fields into the record being edited and into the page's controls.
#pragma once

#include "platform/base/Array.h"

#include "fields/FieldArray.h"

#include "ui/controls/MyButton.h"

#include <vector>

class CDataExchange;
class CEnt;
class CLookupDoc;

class CLookupDocSelectButton : public CMyButton {
    DECLARE_DYNCREATE(CLookupDocSelectButton)

public:
    CLookupDocSelectButton();
    ~CLookupDocSelectButton() override;

    // On the first exchange: subclasses the dialog's control, attaches the document and keeps
    // the entry-number target (null: none). Later exchanges do nothing.
    static void SubclassLookupDocSelectButton(CDataExchange* pDX, int nIDC, CLookupDocSelectButton& button,
                                              CLookupDoc* pDoc, int* pEntryTarget);
    // Attaches the document (null: none) and shows the drop-down arrow.
    void SetLookupDoc(CLookupDoc* pDoc);
    CLookupDoc* GetLookupDoc() const { return m_pDoc; }
    // Registers a field to copy: into the record (may be null) and the control of that id (0:
    // none); a registration of the same control id is replaced.
    void AddLinkedField(EField field, CEnt* pRecord, UINT nControlId, BOOL bCopyEmpty, BOOL bOverwrite);
    int GetLinkedFieldCount() const { return static_cast<int>(m_fields.GetSize()); }
    // Shown (terms expanded) when the selector list is empty; empty: a beep instead.
    void SetEmptyListMessage(LPCTSTR pszMessage) { m_strEmptyListMessage = pszMessage ? pszMessage : ""; }

    // The popup's answers: the chosen entry (ENTRY_NONE: none), or closed without a choice.
    virtual void ApplySelectedEnt(CWnd* pPopup, int nEntry);
    virtual void OnPopupClosed();
    BOOL IsPopupOpen() const { return m_bPopupOpen; }

    // Drops down the selector list (the button's click).
    BOOL OnSelectClicked();
    // Where the popup goes: at the button, within the work area, as wide as the button (wider
    // for large list fonts) and at most half the screen high.
    CRect GetPopupRect() const;

protected:
    CFieldArray m_fields;
    CUIntArray m_controlIds;
    CUIntArray m_copyEmpty;
    CUIntArray m_overwrite;
    std::vector<CEnt*> m_records;
    CLookupDoc* m_pDoc = nullptr;
    BOOL m_bPopupOpen = FALSE;
    CString m_strEmptyListMessage;
    int* m_pEntryTarget = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Puts the text into the control as a select button does: the matching entry of a combo or list
// box (an editable combo box takes an unknown text into its field), the text of a one-line edit,
// a new line of a multi-line edit, the window text of anything else.
void PutLookupTextIntoControl(CWnd& control, const CString& text);
