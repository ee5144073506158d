// Dialog-data exchange for the toolkit's controls: subclassing (with the toolkit's font, and
// re-creating an owner-stored combo box so that it draws itself), the texts and values of list
// and combo boxes, a radio group stored with a base, a spin button's range, trees and fonts.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Dialog.h"

#include "foundation/Decimal.h"

class CMyComboBox;
class CMyTreeCtrl;
class CFontSelComboBox;

// Subclasses the dialog item into the object on the first exchange.
void DDX_MyControl(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The same; the subclassing call gives the control the toolkit's GUI font.
void DDX_MyControlWithFont(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The same for a toolkit combo box; an owner-stored one is made again so that it draws itself.
void DDX_MyComboBox(CDataExchange* pDX, int nIDC, CMyComboBox& rControl);

// The text of a combo box (saving: the selected entry's; loading: selects the entry of that
// text, else the first entry of a list-only box when the fallback index is an entry, else the
// text in an editable box's field). Trimmed both ways.
void DDX_MyCBString(CDataExchange* pDX, int nIDC, CString& value, int nFallback);
// The selected text of a list box, likewise.
void DDX_MyLBString(CDataExchange* pDX, int nIDC, CString& value, int nFallback);
// A number from nMin to nMax shown as one of the comma-separated labels (with pictures of the
// toolkit's strip in an owner-stored box); filled once.
void DDX_ComboListValue(CDataExchange* pDX, int nIDC, int nMin, int nMax, int& value, LPCTSTR lpszLabels,
                        LPCTSTR lpszPictures = nullptr);
// A value chosen from labels whose entries carry the values as their data; filled once.
void DDX_ComboDataValue(CDataExchange* pDX, int nIDC, int& value, const CArray<int, int>& values,
                        const CStringArray& labels, const CArray<int, int>* pPictures = nullptr);
// A radio group whose checked index is stored as base + index (base - 1 when none is checked).
void DDX_IndexWithBase(CDataExchange* pDX, int nIDC, int nBase, int nMax, int& value);
// The range of the spin button after the control, in both directions.
void DDX_SetSpinRange(CDataExchange* pDX, int nIDC, int nMin, int nMax);
void SetSpinRangeAfterControl(CWnd* pDialog, int nIDC, int nMin, int nMax);
// Subclasses the tree; with folder pictures the toolkit's pictures become its own.
void DDX_MyTreeCtrl(CDataExchange* pDX, int nIDC, CMyTreeCtrl& rControl);
// The face name of the chosen font; loading fills the box once (fixed-pitch fonts alone when
// asked) and selects the face or the first font.
void DDX_FontSelComboBox(CDataExchange* pDX, int nIDC, CFontSelComboBox& rControl, CString& face, BOOL bFixedPitchOnly);

// Selects the entry of that text (whole, any case); else as DDX_MyCBString's loading does.
void SelectStringOrDefault(CMyComboBox& box, LPCTSTR text, int nFallback);

// Whether the percentages (and the extra one) each lie from 1 to 100 and add up to 100: an
// empty text, or the message to show.
CString CheckPercentages(int count, const CDecimal* values, const CDecimal* pExtra, LPCTSTR noun, LPCTSTR plural);
