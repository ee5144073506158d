#pragma once
// A data kind's page of "Merge Field" as the kind sees it: the kind says which of its own
// options go to which control (CGizmoBoxItemElt_Data::ExchangeOwnOptions) and which of its
// controls the page's choices grey (UpdateOwnControls); the page does it on its dialog. Each
// exchange call shows the option while loading and stores the control's value while saving,
// refusing a wrong one with the page's message.
#include "platform/base/String.h"
#include "platform/base/Types.h"

struct CCurrencyAmount;
class CDateYMD;

class CGizmoOptionsPage {
public:
    virtual ~CGizmoOptionsPage() = default;

    // TRUE while the page stores its controls into the options, FALSE while it loads them.
    virtual BOOL IsSaving() const = 0;
    // The checks apply only while this is TRUE (the item dialog lets a hidden item's bad
    // values through).
    virtual BOOL IsStrict() const = 0;

    // A check box for one bit of the flags.
    virtual void Check(int nID, UINT& flags, UINT bit) = 0;
    // A radio group from its first button: the index of the button set.
    virtual void Radio(int nID, int& value) = 0;
    // A text of at least minChars characters (and at most the page's limit).
    virtual void Text(int nID, CString& text, int minChars = 0) = 0;
    // A text taken as typed: its blanks matter.
    virtual void TextAsTyped(int nID, CString& text) = 0;
    // A whole number from lo to hi; a required one may not be left empty.
    virtual void Count(int nID, int& value, int lo, int hi, BOOL required) = 0;
    // The range of a spin button.
    virtual void SpinRange(int nID, int lo, int hi) = 0;
    virtual void Date(int nID, CDateYMD& date) = 0;
    // The named date formats' list (IDC_GIZMO_DATE_FORMAT).
    virtual void DateFormat(CString& format) = 0;
    virtual void Amount(int nID, CCurrencyAmount& amount) = 0;
    // The offered formats of positive and negative amounts (IDC_GIZMO_POS_FORMAT, _NEG_FORMAT).
    virtual void CurrencyFormats(CString& positive, CString& negative) = 0;
    // Refuses what the user gave: the message, the control focused and the exchange ended.
    [[noreturn]] virtual void Refuse(int nID, const CString& message) = 0;

    // The state of the controls, for greying them.
    virtual BOOL IsChecked(int nID) const = 0;
    virtual void SetChecked(int nID, BOOL checked) = 0;
    virtual void Enable(int nID, BOOL enable) = 0;
};
