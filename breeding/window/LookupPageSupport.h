// What record pages do with a lookup database's linked fields: each operation walks the
// linked-field table and acts on the rows whose flags share a bit with the mask (8 the main
// page's fields, 16 the genetics page's, 24 both). Pages keep two arrays indexed by row
// position: their combo boxes and their auto-complete edits.
#pragma once

#include "platform/base/Types.h"

#include "breeding/LookupDoc.h"

class CDataExchange;
class CEnt;
class CLookupDocSelectButton;
class CMyComboBox;
class CMyEdit;
class CWnd;

// How a record page or dialog exchanges one linked field with its control: through its own
// record exchange operations.
class CLookupFieldExchanger {
public:
    virtual ~CLookupFieldExchanger() = default;
    // A drop-down field: the combo box listing the field's drop-down values.
    virtual void ExchangeCombo(CDataExchange* pDX, UINT nIDC, EField field, CMyComboBox& combo, CLookupDoc& doc) = 0;
    // Any other field: an edit, completing from the database's words when one is given.
    virtual void ExchangeText(CDataExchange* pDX, UINT nIDC, EField field, CMyEdit* pAutoComplete) = 0;
    // Before the page is made: the page handles the field itself.
    virtual void RegisterField(EField field, UINT nIDC) = 0;
    // After it is made: the label in front of the control shows the field's current name.
    virtual void SetFieldLabel(CWnd& page, EField field, UINT nIDC) = 0;
};

// ---- Exchange -------------------------------------------------------------------------------------
// Each matching row: a drop-down field through its combo box (listing the field's values with
// the user list), any other through a text exchange (with the row's auto-complete edit when the
// row asks for completion and edits are given).
void ApplyLinkedFieldsInit(CLookupDoc& doc, DWORD mask, CLookupFieldExchanger& exchanger, CDataExchange* pDX,
                           CMyComboBox* pCombos, CMyEdit** ppEdits);
void ApplyLinkedFieldsBefore(CLookupDoc& doc, DWORD mask, CLookupFieldExchanger& exchanger);
void ApplyLinkedFieldsAfter(CLookupDoc& doc, DWORD mask, CLookupFieldExchanger& exchanger, CWnd& page);
// Refills each matching drop-down row's combo box from the document, keeping its text.
void RefreshDropDownLists(CLookupDoc& doc, DWORD mask, CMyComboBox* pCombos);
// Empties each matching drop-down row's combo box.
void ResetDropDownCombos(CLookupDoc& doc, DWORD mask, CMyComboBox* pCombos);
// Fills the combo box with the field's drop-down values and the user list, keeping its text.
void FillDropDownCombo(CLookupDoc& doc, EField field, CMyComboBox& combo);

// ---- Controls and records --------------------------------------------------------------------------
// The record's text of each matching field into its control, where the dialog has one.
void LoadLinkedFieldsIntoControls(CLookupDoc& doc, DWORD mask, CWnd& dialog, CEnt& record);
// Each matching field of the record from its control's text (empty: not set).
void StoreLinkedFieldsFromControls(CLookupDoc& doc, DWORD mask, CWnd& dialog, CEnt& record);
// Fetched items into the record (when given) and into the dialog's controls of their rows.
void ApplyFetchedFields(CLookupDoc& doc, int n, const LinkedFieldItem* pItems, CEnt* pRecord, CWnd* pDialog);
// Hands each matching row's field and control id to the button.
void SetLinkedFieldsOnButton(CLookupDoc& doc, DWORD mask, CLookupDocSelectButton& button, CEnt* pRecord,
                             BOOL bCopyEmpty, BOOL bOverwrite);

// A control's text, as the linked fields read it: a combo box's field or selected entry.
CString GetLookupControlText(CWnd& control);
// Shows the text in the control: a combo box selects its entry (else, when editable, takes the
// text into its field); any other control takes it as its text.
void SetLookupControlText(CWnd& control, const CString& text);
