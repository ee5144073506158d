// What record pages do with a lookup database's linked fields: each operation walks the
// linked-field table and acts on the rows whose flags share a bit with the mask (8 the main
// page's fields, 16 the genetics page's, 24 both). Pages keep their combo boxes in an array
// indexed by row position. The linked-field table stays the database's (headless: it also
// says which fields a chosen entry copies); a page binds its rows into its own binding table.
#pragma once

#include "platform/base/Types.h"

#include "breeding/LookupDoc.h"

#include <functional>

class CEnt;
class CEntDlgOrPageMixin;
class CLookupDocSelectButton;
class CMyComboBox;
class CWnd;

// ---- Binding ---------------------------------------------------------------------------------------
// Adds each matching row to the record page's binding table (CEntDlgOrPageMixin::BindFields), so
// that the page shows, labels and exchanges the linked fields as its own rows: a drop-down
// field as a combo box (the row's entry of the combos) listing the field's drop-down values of
// the database the source gives when the box is loaded (none while it gives none), any other
// as text.
void BindLinkedFields(CEntDlgOrPageMixin& page, const LinkedFieldDef* pFields, DWORD mask, CMyComboBox* pCombos,
                      std::function<CLookupDoc*()> source);
// Refills each matching drop-down row's combo box from the document, keeping its text.
void RefreshDropDownLists(CLookupDoc& doc, DWORD mask, CMyComboBox* pCombos);
// Empties the list of each matching drop-down row's combo box (the next load fills it from the
// database again), keeping the text the box shows.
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
