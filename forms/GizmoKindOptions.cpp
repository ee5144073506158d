// Each data kind's own options on its page of "Merge Field" (resources/mergefields/
// MergeFieldDialogs.rc, one template per kind): which control shows which option, the checks
// that refuse a wrong entry, and the controls that the page's choices grey.
#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "forms/GizmoDataKinds.h"
#include "forms/GizmoOptionsPage.h"

namespace {

// The flag kinds' two words or texts: needed (least 1) where a flag must be told from them.
void FlagTexts(CGizmoOptionsPage& page, CString& falseText, CString& trueText, int least)
{
    // Both boxes get the same minimum length, so a least of 0 lets either of them stay empty.
    page.Text(IDC_GIZMO_FALSE_TEXT, falseText, least);
    page.Text(IDC_GIZMO_TRUE_TEXT, trueText, least);
}

}  // namespace

// ---- asked at print time ------------------------------------------------------------------------

void CGizmoBoxItemElt_Data_BOOLFROMASK::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.Radio(IDC_GIZMO_RADIO_FALSE, m_defaultAnswer);
    // The ticks are exchanged before the texts: while saving, the test of optRadio below must see
    // the bits just taken from the page, not those stored earlier.
    page.Check(IDC_GIZMO_AS_RADIO, m_askOptions, optRadio);
    page.Check(IDC_GIZMO_LEFT_TEXT, m_askOptions, optLeftText);
    page.Check(IDC_GIZMO_RADIO_ROW, m_askOptions, optRadioRow);
    // Radio buttons are labelled by the texts; the not-given one is offered only while the
    // question may be left empty.
    const int least = page.IsStrict() && (m_askOptions & optRadio) ? 1 : 0;
    FlagTexts(page, m_falseLabel, m_trueLabel, least);
    // The options every kind shares are exchanged before these, so m_flags already tells whether
    // the question may stay empty. With strict checks, radio buttons and an optional question the
    // text needs one character; otherwise the minimum is 0.
    page.Text(IDC_GIZMO_NOTGIVEN, m_notGivenLabel, least && (m_flags & GIZMOOPT_MAY_BE_EMPTY) ? 1 : 0);
}

// This looks at the controls and not at the members, because a choice made on the page is not
// stored until the page saves.
void CGizmoBoxItemElt_Data_BOOLFROMASK::UpdateOwnControls(CGizmoOptionsPage& page) const
{
    const BOOL radio = page.IsChecked(IDC_GIZMO_AS_RADIO);
    const BOOL required = page.IsChecked(IDC_GIZMO_REQUIRED);
    // A required answer cannot default to "not given".
    page.Enable(IDC_GIZMO_RADIO_NOTGIVEN, !required);
    // The default moves to the "false" button, so that the group keeps one button set; Radio
    // stores the index of that button, and without the move it would find none.
    if (required && page.IsChecked(IDC_GIZMO_RADIO_NOTGIVEN)) {
        page.SetChecked(IDC_GIZMO_RADIO_NOTGIVEN, FALSE);
        page.SetChecked(IDC_GIZMO_RADIO_FALSE, TRUE);
    }
    page.Enable(IDC_GIZMO_NOTGIVEN, radio && !required);
    page.Enable(IDC_GIZMO_NOTGIVEN_LABEL, radio && !required);
    // IDC_GIZMO_LABEL_ABOVE is not among the options exchanged above, yet its greying hangs on
    // this kind's radio choice.
    for (int id : {IDC_GIZMO_FALSE_TEXT, IDC_GIZMO_TRUE_TEXT, IDC_GIZMO_LABEL_ABOVE, IDC_GIZMO_RADIO_ROW})
        page.Enable(id, radio);
}

void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.Text(IDC_GIZMO_DEFAULT, m_defaultText);
    // These bits come before the counts, since the smallest width allowed is worked out from
    // optSelector and optRadio as just stored.
    page.Check(IDC_GIZMO_NUMERIC, m_askOptions, optNumeric);
    page.Check(IDC_GIZMO_USE_SELECTOR, m_askOptions, optSelector);
    page.Check(IDC_GIZMO_FORCE, m_askOptions, optForce);
    page.Check(IDC_GIZMO_SORTED, m_askOptions, optSorted);
    page.Check(IDC_GIZMO_SHOW_RADIO, m_askOptions, optRadio);
    page.Check(IDC_GIZMO_RADIO_AS_ROW, m_askOptions, optRadioRow);
    // A list without radio buttons may take the width of its entries.
    const bool listOnly = (m_askOptions & optSelector) && !(m_askOptions & optRadio);
    const BOOL strict = page.IsStrict();
    // A width of 0 is accepted only with the selector on and the radio buttons off. Radio buttons
    // or a plain text question need 1 to 255.
    page.Count(IDC_GIZMO_WIDTH, m_width, listOnly ? 0 : 1, 255, strict);
    page.Count(IDC_GIZMO_MAXCHARS, m_maxChars, 1, 255, strict);
    page.Count(IDC_GIZMO_MINCHARS, m_minChars, 0, 255, strict);
}

void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::UpdateOwnControls(CGizmoOptionsPage& page) const
{
    const BOOL selector = page.IsChecked(IDC_GIZMO_USE_SELECTOR);
    const BOOL radio = page.IsChecked(IDC_GIZMO_SHOW_RADIO);
    // Only the greying changes here; no tick is set or cleared, unlike in the flag question above.
    page.Enable(IDC_GIZMO_FORCE, selector && !radio);
    page.Enable(IDC_GIZMO_SORTED, selector && !radio);
    page.Enable(IDC_GIZMO_SHOW_RADIO, selector);
    page.Enable(IDC_GIZMO_ENTRIES, selector);
    // The radio box can still be ticked while it is greyed for want of the selector, so both ticks
    // are tested.
    page.Enable(IDC_GIZMO_RADIO_AS_ROW, selector && radio);
}

void CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    const BOOL strict = page.IsStrict();
    page.Text(IDC_GIZMO_DEFAULT, m_defaultText);
    page.Count(IDC_GIZMO_WIDTH, m_width, 1, 255, strict);
    // The spin button stops at 50, but a height typed into the box may go up to 255.
    page.SpinRange(IDC_GIZMO_HEIGHT_SPIN, 1, 50);
    page.Count(IDC_GIZMO_HEIGHT, m_height, 1, 255, strict);
    page.Count(IDC_GIZMO_MAXCHARS, m_maxChars, 1, 255, strict);
    page.Count(IDC_GIZMO_MAXLINES, m_maxLines, 1, 255, strict);
}

void CGizmoBoxItemElt_Data_TEXTFROMASKDATE::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.Date(IDC_GIZMO_DEFAULT, m_defaultDate);
    page.DateFormat(m_dateFormat);
}

void CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.Amount(IDC_GIZMO_DEFAULT, m_defaultAmount);
    page.CurrencyFormats(m_positiveFormat, m_negativeFormat);
    page.Check(IDC_GIZMO_ALLOW_POS, m_askOptions, optPositive);
    page.Check(IDC_GIZMO_ALLOW_NEG, m_askOptions, optNegative);
    page.Check(IDC_GIZMO_SHOW_ZERO, m_askOptions, optShowZero);
}

void CGizmoBoxItemElt_Data_TEXTFROMASKINT::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    const BOOL strict = page.IsStrict();
    // The limits end at 999999999, so that no number entered can equal GIZMO_NO_COUNT
    // (1000000000), the mark of a missing count.
    for (int id : {IDC_GIZMO_DEFAULT_SPIN, IDC_GIZMO_MIN_SPIN, IDC_GIZMO_MAX_SPIN})
        page.SpinRange(id, -GIZMO_COUNT_LIMIT, GIZMO_COUNT_LIMIT);
    page.SpinRange(IDC_GIZMO_DIGITS_SPIN, 0, 10);
    // The default is passed as not required even with strict checks: a question may start without
    // an answer. The limits and the digits below are required then.
    page.Count(IDC_GIZMO_DEFAULT, m_defaultAnswer, -GIZMO_COUNT_LIMIT, GIZMO_COUNT_LIMIT, FALSE);
    page.Count(IDC_GIZMO_MIN, m_minValue, -GIZMO_COUNT_LIMIT, GIZMO_COUNT_LIMIT, strict);
    page.Count(IDC_GIZMO_MAX, m_maxValue, -GIZMO_COUNT_LIMIT, GIZMO_COUNT_LIMIT, strict);
    page.Count(IDC_GIZMO_DIGITS, m_minDigits, 0, 10, strict);
    // This runs after both counts have been stored, and only while saving, when they hold the
    // user's entries. A minimum of 5 with a maximum of 3 is refused, while 5 and 5 pass.
    if (strict && page.IsSaving() && m_maxValue < m_minValue)
        page.Refuse(IDC_GIZMO_MAX, "Maximum value must not be less than minimum");
}

// ---- read from a field --------------------------------------------------------------------------

void CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    // With strict checks both word boxes need at least one character; otherwise either may be
    // empty.
    FlagTexts(page, m_falseWords, m_trueWords, page.IsStrict() ? 1 : 0);
}

void CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    // The least is 0, so each of the three texts may stay empty even with strict checks.
    FlagTexts(page, m_falseText, m_trueText, 0);
    page.Text(IDC_GIZMO_NOTGIVEN, m_notGivenText);
}

void CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    // A joining text such as ", " ends in a blank, which has to survive the exchange.
    page.TextAsTyped(IDC_GIZMO_CUSTOM_TEXT, m_joinText);
}

void CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.DateFormat(m_dateFormat);
}

void CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.CurrencyFormats(m_positiveFormat, m_negativeFormat);
    page.Check(IDC_GIZMO_SHOW_ZERO, m_options, optShowZero);
}

void CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.SpinRange(IDC_GIZMO_DIGITS_SPIN, 0, 10);
    page.Count(IDC_GIZMO_DIGITS, m_minDigits, 0, 10, page.IsStrict());
}

// ---- made from a custom text --------------------------------------------------------------------

void CGizmoCustomElt::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    page.Text(IDC_GIZMO_CUSTOM_TEXT, m_customText);
}

void CGizmoBoxItemElt_Data_BOOLFROMCUSTOM::ExchangeOwnOptions(CGizmoOptionsPage& page)
{
    // This override replaces the one of CGizmoCustomElt, so without this call the custom text
    // would be neither shown nor stored.
    CGizmoCustomElt::ExchangeOwnOptions(page);
    // Each word may be empty on its own, hence 0; the pair is judged below, once both are stored.
    // An empty "false" word with "Yes" passes, two empty ones are refused.
    FlagTexts(page, m_falseWords, m_trueWords, 0);
    // One of the words is needed to tell the flag from the text.
    if (page.IsStrict() && page.IsSaving() && m_falseWords.IsEmpty() && m_trueWords.IsEmpty())
        page.Refuse(IDC_GIZMO_FALSE_TEXT, "You cannot leave both the 'True' and 'False' fields empty.");
}
