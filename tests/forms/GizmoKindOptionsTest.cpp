// Each data kind of a merge field says which of its own options its page of "Merge Field" shows
// in which control, which entries it refuses and which controls the page's choices grey: run
// here on a page that keeps its controls' values by id.
#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "forms/GizmoBox.h"
#include "forms/GizmoDataKinds.h"
#include "forms/GizmoOptionsPage.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

CString Num(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

struct SRefusal {
    int nID;
    CString message;
};

// The page: every control's value as text, with what kind of control it is.
class CFakeOptionsPage : public CGizmoOptionsPage {
public:
    BOOL saving = FALSE;
    BOOL strict = TRUE;
    std::map<int, CString> values;
    std::map<int, char> kinds;  // 'c'heck, 'r'adio, 't'ext, 'n'umber, 'd'ate, 'a'mount
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, BOOL> enabled;
    std::set<int> spins;

    BOOL IsSaving() const override { return saving; }
    BOOL IsStrict() const override { return strict; }
    void Check(int nID, UINT& flags, UINT bit) override
    {
        if (saving)
            flags = values[nID] == "1" ? flags | bit : flags & ~bit;
        else
            Show(nID, 'c', (flags & bit) ? "1" : "0");
    }
    void Radio(int nID, int& value) override { Number(nID, 'r', value); }
    void Text(int nID, CString& text, int minChars) override
    {
        if (!saving)
            return Show(nID, 't', text);
        if (strict && values[nID].GetLength() < minChars)
            Refuse(nID, "too short");
        text = values[nID];
    }
    void TextAsTyped(int nID, CString& text) override { Text(nID, text, 0); }
    void Count(int nID, int& value, int lo, int hi, BOOL) override
    {
        ranges[nID] = {lo, hi};
        Number(nID, 'n', value);
    }
    void SpinRange(int nID, int, int) override { spins.insert(nID); }
    void Date(int nID, CDateYMD& date) override
    {
        int day = date.ToDayNumber();
        Number(nID, 'd', day);
        if (saving)
            date.SetFromDayNumber(day);
    }
    void DateFormat(CString& format) override { Text(IDC_GIZMO_DATE_FORMAT, format, 0); }
    void Amount(int nID, CCurrencyAmount& amount) override
    {
        int value = amount.IsSet() ? int(amount.m_dwAmount) : -1;
        Number(nID, 'a', value);
        if (saving)
            amount = value < 0 ? CCurrencyAmount() : CCurrencyAmount(DWORD(value), 1);
    }
    void CurrencyFormats(CString& positive, CString& negative) override
    {
        Text(IDC_GIZMO_POS_FORMAT, positive, 0);
        Text(IDC_GIZMO_NEG_FORMAT, negative, 0);
    }
    [[noreturn]] void Refuse(int nID, const CString& message) override { throw SRefusal{nID, message}; }
    BOOL IsChecked(int nID) const override { return values.count(nID) && values.at(nID) == "1"; }
    void SetChecked(int nID, BOOL checked) override { values[nID] = checked ? "1" : "0"; }
    void Enable(int nID, BOOL enable) override { enabled[nID] = enable; }

    // The controls given other values than they show, each its own, as a user would: the check
    // boxes and radio groups of one parity of their order (so that two of them on one option
    // part), every text, number, date and amount.
    void ChangeEverything(int parity)
    {
        int nth = 0;
        for (auto& [nID, value] : values) {
            switch (kinds[nID]) {
            case 'c':
            case 'r':
                if (nth++ % 2 == parity)
                    value = value == "1" ? "0" : "1";
                break;
            case 't':
                value += Num(nID);
                break;
            case 'n': {
                const int v = atoi(value), step = 1 + nID % 5;
                value = Num(v + step <= ranges[nID].second ? v + step : v - step);
                break;
            }
            case 'd':
                value = Num((atoi(value) ? atoi(value) : CDateYMD(2001, 5, 7).ToDayNumber()) + nID % 5 + 1);
                break;
            case 'a':
                value = Num(atoi(value) == 250 + nID ? -1 : 250 + nID);
                break;
            }
        }
    }

private:
    void Show(int nID, char kind, const CString& value)
    {
        kinds[nID] = kind;
        values[nID] = value;
    }
    void Number(int nID, char kind, int& value)
    {
        if (saving)
            value = atoi(values[nID]);
        else
            Show(nID, kind, Num(value));
    }
};

}  // namespace

// Every option a kind shows goes back into the same option: each control of the kind's page,
// changed, is stored and shows its new value again on a fresh element of the kind. The kinds
// that read a field as it stands have no options of their own.
TEST(GizmoKindOptionsTest, EveryKindStoresWhatItsControlsShowIntoTheSameOptions)
{
    const std::set<int> withoutOwn = {1, 4, 8};  // BOOLFROMBOOLFIELD, TEXTFROMTEXTFIELD, TEXTMULTIFROMTEXTMULTIFIELD
    for (int parity : {0, 1}) {
        CGizmoBoxItem shown, stored, untouched;
        for (int kind = 0; kind < GIZMO_DATA_ELEMENTS; ++kind) {
            SCOPED_TRACE(kind);
            CFakeOptionsPage page;
            shown.GetDataElt(kind)->ExchangeOwnOptions(page);
            EXPECT_EQ(page.values.empty(), withoutOwn.count(kind) != 0);
            page.ChangeEverything(parity);
            page.saving = TRUE;
            CGizmoBoxItemElt_Data& elt = *stored.GetDataElt(kind);
            elt.ExchangeOwnOptions(page);
            EXPECT_EQ(elt.IsEqual(*untouched.GetDataElt(kind)) != FALSE, withoutOwn.count(kind) != 0);
            CFakeOptionsPage again;
            elt.ExchangeOwnOptions(again);
            EXPECT_EQ(again.values, page.values);
        }
    }
}

// Where an entry cannot be right the kind refuses it at its control, with its message, unless
// the page lets bad values through (a hidden item).
TEST(GizmoKindOptionsTest, WrongEntriesAreRefusedAtTheirControlOnlyWhileChecking)
{
    struct Case {
        int kind;
        std::map<int, CString> typed;
        int nID;
        const char* message;
    } cases[] = {
        {16,
         {{IDC_GIZMO_MIN, "5"}, {IDC_GIZMO_MAX, "3"}},
         IDC_GIZMO_MAX,
         "Maximum value must not be less than minimum"},
        {17,
         {{IDC_GIZMO_FALSE_TEXT, ""}, {IDC_GIZMO_TRUE_TEXT, ""}},
         IDC_GIZMO_FALSE_TEXT,
         "You cannot leave both the 'True' and 'False' fields empty."},
        // A flag read from a text needs its words; radio buttons need their labels.
        {2, {{IDC_GIZMO_FALSE_TEXT, ""}, {IDC_GIZMO_TRUE_TEXT, "Yes"}}, IDC_GIZMO_FALSE_TEXT, "too short"},
        {0, {{IDC_GIZMO_AS_RADIO, "1"}, {IDC_GIZMO_TRUE_TEXT, ""}}, IDC_GIZMO_TRUE_TEXT, "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (BOOL strict : {TRUE, FALSE}) {
            CGizmoBoxItem item;
            CGizmoBoxItemElt_Data& elt = *item.GetDataElt(c.kind);
            CFakeOptionsPage page;
            page.strict = strict;
            elt.ExchangeOwnOptions(page);
            for (const auto& [nID, value] : c.typed)
                page.values[nID] = value;
            page.saving = TRUE;
            try {
                elt.ExchangeOwnOptions(page);
                EXPECT_FALSE(strict) << "not refused";
            } catch (const SRefusal& refusal) {
                EXPECT_TRUE(strict) << "refused while not checking";
                EXPECT_EQ(refusal.nID, c.nID);
                EXPECT_EQ(refusal.message, c.message);
            }
        }
    }
}

// The asked flag's and the asked text's choices grey their controls; a required flag cannot
// default to "not given", which then becomes False.
TEST(GizmoKindOptionsTest, ThePagesChoicesGreyTheKindsControls)
{
    struct Case {
        int kind;
        std::map<int, CString> checked;
        std::map<int, BOOL> enabled;
        std::map<int, CString> after;
    } cases[] = {
        {0,
         {{IDC_GIZMO_AS_RADIO, "1"}, {IDC_GIZMO_REQUIRED, "1"}, {IDC_GIZMO_RADIO_NOTGIVEN, "1"}},
         {{IDC_GIZMO_RADIO_NOTGIVEN, FALSE}, {IDC_GIZMO_NOTGIVEN, FALSE}, {IDC_GIZMO_TRUE_TEXT, TRUE}},
         {{IDC_GIZMO_RADIO_NOTGIVEN, "0"}, {IDC_GIZMO_RADIO_FALSE, "1"}}},
        {0,
         {{IDC_GIZMO_AS_RADIO, "0"}, {IDC_GIZMO_REQUIRED, "0"}},
         {{IDC_GIZMO_RADIO_NOTGIVEN, TRUE}, {IDC_GIZMO_NOTGIVEN, FALSE}, {IDC_GIZMO_RADIO_ROW, FALSE}},
         {}},
        {3,
         {{IDC_GIZMO_USE_SELECTOR, "1"}, {IDC_GIZMO_SHOW_RADIO, "1"}},
         {{IDC_GIZMO_FORCE, FALSE}, {IDC_GIZMO_ENTRIES, TRUE}, {IDC_GIZMO_RADIO_AS_ROW, TRUE}},
         {}},
        {3,
         {{IDC_GIZMO_USE_SELECTOR, "0"}},
         {{IDC_GIZMO_SORTED, FALSE}, {IDC_GIZMO_SHOW_RADIO, FALSE}, {IDC_GIZMO_ENTRIES, FALSE}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGizmoBoxItem item;
        CFakeOptionsPage page;
        page.values = c.checked;
        item.GetDataElt(c.kind)->UpdateOwnControls(page);
        for (const auto& [nID, on] : c.enabled)
            EXPECT_EQ(page.enabled[nID], on) << nID;
        for (const auto& [nID, value] : c.after)
            EXPECT_EQ(page.values[nID], value) << nID;
    }
}
