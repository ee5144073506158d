// The eighteen data sources: their own options, storage and values.
#include "forms/GizmoDataKinds.h"

#include "foundation/CurrencyText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/TextUtil.h"

#include "database/EntConfig.h"
#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/IntFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <cstring>
#include <memory>

namespace {

const char* const DEFAULT_CUSTOM_TEXT = "<replace with custom text>";
// Comma-separated word lists for MatchFlagWords, which ignores letter case, so "n", "NO" and
// "false" all match the first list. They are starting values that ResetOwn copies into an element,
// so a change here reaches newly reset elements but not word lists already stored with an item.
const char* const DEFAULT_FALSE_WORDS = "N,No,False,F";
const char* const DEFAULT_TRUE_WORDS = "Y,Yes,True,T";

CString UIntText(UINT v)
{
    CString s;
    s.Format("%u", v);
    return s;
}

BOOL ReadInt(const CString& text, int& value)
{
    return StrToInt(text, value);
}

// Reads the current currency settings at the time of the call. The ResetOwn methods copy the
// result into the element, so an element keeps the format that was in force when it was reset,
// even if the settings change later. The negative and date formats below are used in the same way.
CString OutputPositiveFormat()
{
    return GetCurrencySettings().m_strPositive[currencyOutput];
}

CString OutputNegativeFormat()
{
    return GetCurrencySettings().m_strNegative[currencyOutput];
}

CString OutputDateFormat()
{
    return GetDateFormatPreference("OutputDateFormat");
}

CString FormatDate(const CDateYMD& date, const CString& format)
{
    const CDateYMD today = CDateYMD::Today();
    return date.Format(format, &today);
}

// A count with at least minDigits digits; no value gives zeros for minDigits > 0.
CString FormatCount(int value, int minDigits)
{
    // GIZMO_NO_COUNT is a marker and must not reach IntToStr, or the marker itself would be
    // printed as a number. With minDigits 3 a missing count gives "000", with minDigits 0 it gives
    // an empty text.
    if (value == GIZMO_NO_COUNT)
        return minDigits > 0 ? CString('0', minDigits) : CString();
    // A minimum of zero is passed on as -1 rather than 0; with minDigits 3 a value of 7 becomes
    // "007".
    return IntToStr(value, minDigits > 0 ? minDigits : -1);
}

// Works on a copy because TrimString changes its argument in place and hands back the remaining
// length. A text of blanks therefore counts as empty while the caller's text stays as it is.
bool TrimmedIsEmpty(const CString& text)
{
    CString t = text;
    return TrimString(t) == 0;
}

// The lines joined with the separator; a line ending in the separator's first character
// loses it, and then every line is trimmed, so that "a," and "b" join as "a,b".
CString JoinLines(const CString& text, const CString& separator)
{
    CStringArray lines;
    SplitLinesDropTrailingEmpty(text, lines);
    // Remembers whether some line gave up its separator. If none did, the lines are joined
    // untouched and keep their own leading and trailing blanks.
    bool lost = false;
    for (int i = 0; i < int(lines.GetSize()); ++i) {
        CString& line = lines[i];
        // Looks at the separator's first character alone, so with ", " the lines "Paris," and
        // "Rome" give "Paris, Rome" and not "Paris,, Rome". One character is taken off per line:
        // "a,," still ends in a comma afterwards. A line ending in a blank after the comma is not
        // matched. The last line is treated like the others, so a trailing comma in the whole text
        // disappears too.
        if (!separator.IsEmpty() && !line.IsEmpty() && line[line.GetLength() - 1] == separator[0]) {
            line = line.Left(line.GetLength() - 1);
            lost = true;
        }
    }
    // Trimming waits until the loop is done because one shortened line makes the blanks of the
    // whole set go, including those of lines that had no separator at their end.
    if (lost)
        TrimStringArray(lines);
    return JoinStrings(lines, separator);
}

// Folds an arbitrary int into the three flag states: 0 for false, 1 for true and 2 for not given.
// A remembered or answered value such as -1 or 7 thus becomes 2.
int Bool3(int v)
{
    return v == 0 || v == 1 ? v : 2;
}

// The record's field value, or null when the record or the field is not there.
std::unique_ptr<CFieldVal> ReadField(CReg* pReg, int entry, UINT field)
{
    // The order of the tests matters: the register pointer and the entry number are checked before
    // IsEntAllocated uses them, and the configuration pointer before GetFieldPos. A negative
    // position means that this register's configuration does not contain the field. The caller
    // owns the returned value and must keep it alive while it uses pointers obtained through As.
    if (!pReg || !IsEntryNo(entry) || !pReg->IsEntAllocated(entry) || !IsFieldIdInRange(int(field)) ||
        !pReg->GetConfig() || pReg->GetConfig()->GetFieldPos(static_cast<EField>(field)) < 0)
        return nullptr;
    return pReg->GetEntFieldVal(entry, static_cast<EField>(field));
}

// Asks about the register's configuration and not about a record. The ComputeFromField methods use
// it to tell "the register has no such field", which leaves the result alone, from "the field is
// there but has no value", which may still produce a text such as "000" or the not-given wording.
bool HasField(CReg* pReg, UINT field)
{
    return pReg && pReg->GetConfig() && IsFieldIdInRange(int(field)) &&
           pReg->GetConfig()->GetFieldPos(static_cast<EField>(field)) >= 0;
}

// Gives null both for an empty pointer and for a value of another class, so the result of
// ReadField can be passed in unchecked and one null test covers both cases. The returned pointer
// is borrowed from v.
template <class T> const T* As(const std::unique_ptr<CFieldVal>& v)
{
    return dynamic_cast<const T*>(v.get());
}

}  // namespace

// Gives 0 when the text is one of the false words, 1 when it is one of the true words and 2 when
// it is in neither list. With the default lists "yes" gives 1, "n" gives 0 and "maybe" gives 2.
// The words are trimmed before the comparison but the text is not, so a text with a leading blank
// matches nothing.
int MatchFlagWords(const CString& text, const CString& falseWords, const CString& trueWords)
{
    auto inList = [&](const CString& list) {
        CString trimmed = list;
        TrimString(trimmed);
        CStringArray words;
        SplitString(trimmed, words, ',', 0, 0, '(', ')');
        for (int i = 0; i < int(words.GetSize()); ++i) {
            CString w = words[i];
            TrimString(w);
            // Empty words are skipped so that a stray comma, as in "Y,,T", does not make an empty
            // text count as a match.
            if (!w.IsEmpty() && w.CompareNoCase(text) == 0)
                return true;
        }
        return false;
    };
    // The false list is asked first, so a word that stands in both lists counts as false.
    if (inList(falseWords))
        return 0;
    if (inList(trueWords))
        return 1;
    return 2;
}

// ---- asked kinds -----------------------------------------------------------------------------

BOOL CGizmoAskedElt::PrepareValue(const CGizmoCall& call, int&, CString&)
{
    // First half of the question step for asked kinds. The record question goes in before the
    // value question, and a failure there ends the step at once. No state or text is produced
    // here; the value comes later from ResolveValue, or from ComputeWithoutDialog.
    if (!AddRecordQuestion(call))
        return FALSE;
    // Cleared before the early return below. Otherwise an index left from an earlier run would
    // make ResolveValue read an answer to a question that was not asked this time.
    m_questionIndex = -1;
    if (!call.pTarget || !(call.flags & GIZMO_VALUES))
        return TRUE;
    // The wording is prepared with the record of the call, since an alternative record is still
    // being asked for at this point. AddQuestion is supplied by the concrete kind and returns the
    // index under which TakeAnswer later finds the answer.
    m_questionIndex = AddQuestion(call, PrepareText(call, call.pReg, call.entry, m_prompt),
                                  PrepareText(call, call.pReg, call.entry, m_popupHelp), GetQuestionFlags(),
                                  PrepareText(call, call.pReg, call.entry, m_groupName));
    return TRUE;
}

// Second half of the question step. It must be called after PrepareValue with matching target and
// flags, because it relies on the m_questionIndex kept there. The record answer is taken even when
// GIZMO_VALUES is not set.
BOOL CGizmoAskedElt::ResolveValue(const CGizmoCall& call, int& state, CString& text)
{
    if (!TakeRecordAnswer(call))
        return FALSE;
    // Without a target, without GIZMO_VALUES or without a question there is nothing to read. This
    // counts as success and leaves state and text as they were.
    if (!call.pTarget || !(call.flags & GIZMO_VALUES) || m_questionIndex < 0)
        return TRUE;
    return TakeAnswer(call, state, text);
}

// BOOLFROMASK

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_BOOLFROMASK, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_BOOLFROMASK::CGizmoBoxItemElt_Data_BOOLFROMASK()
{
    // Called from this constructor and not left to a base constructor, because in C++ a virtual
    // call reaches this class's overrides only once the base parts have been built. The other
    // kinds below follow the same pattern.
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_BOOLFROMASK::GetVersion() const
{
    return 'a';
}
// The order of the items is the storage format. LoadOwn finds the first own item at index 2,
// because index 0 holds the version letter and index 1 is not an own item. Five own items
// therefore make the seven that LoadOwn demands. To add an item, change GetVersion, SaveOwn and
// LoadOwn together, and keep accepting the old letter and count.
void CGizmoBoxItemElt_Data_BOOLFROMASK::SaveOwn(CStringArray& items) const
{
    items.Add(Bool3ToStr(m_defaultAnswer));
    items.Add(m_falseLabel);
    items.Add(m_trueLabel);
    items.Add(m_notGivenLabel);
    items.Add(UIntText(m_askOptions));
}
// The list must hold at least the version item, since items[0] is read before the size is tested.
// On FALSE some members may already have been overwritten, so the element should not be used as if
// it still had its former content.
BOOL CGizmoBoxItemElt_Data_BOOLFROMASK::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 7 || !StrToBool3(items[2], m_defaultAnswer))
        return FALSE;
    m_falseLabel = items[3];
    m_trueLabel = items[4];
    m_notGivenLabel = items[5];
    return ParseUnsignedValue(items[6], m_askOptions);
}
void CGizmoBoxItemElt_Data_BOOLFROMASK::ResetOwn()
{
    m_defaultAnswer = 0;
    m_falseLabel = "No";
    m_trueLabel = "Yes";
    m_notGivenLabel = "Don't Know";
    m_askOptions = optLeftText;
}
// The static_cast does not check anything: other must be an element of this same class. The same
// precondition holds for IsEqualOwn and for the CopyOwn and IsEqualOwn pairs of the other kinds.
void CGizmoBoxItemElt_Data_BOOLFROMASK::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_BOOLFROMASK&>(other);
    m_defaultAnswer = o.m_defaultAnswer;
    m_falseLabel = o.m_falseLabel;
    m_trueLabel = o.m_trueLabel;
    m_notGivenLabel = o.m_notGivenLabel;
    m_askOptions = o.m_askOptions;
}
BOOL CGizmoBoxItemElt_Data_BOOLFROMASK::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_BOOLFROMASK&>(other);
    return m_defaultAnswer == o.m_defaultAnswer && m_falseLabel == o.m_falseLabel && m_trueLabel == o.m_trueLabel &&
           m_notGivenLabel == o.m_notGivenLabel && m_askOptions == o.m_askOptions;
}
// Gives the value when no question is put: the default answer, or the remembered one when
// GIZMOOPT_REMEMBER is set. RememberIntAnswer is called with 0 to bring in an earlier answer and
// with 1, in TakeAnswer, to hand over the new one. Its result is ignored here because this method
// has no way to report a failure.
void CGizmoBoxItemElt_Data_BOOLFROMASK::ComputeWithoutDialog(const CGizmoCall& call, int& state, CString&)
{
    int value = m_defaultAnswer;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberIntAnswer(call, 0, value, "bool");
    state = Bool3(value);
}
int CGizmoBoxItemElt_Data_BOOLFROMASK::AddQuestion(const CGizmoCall& call, const CString& prompt, const CString& help,
                                                   DWORD flags, const CString& group)
{
    // Uses the same starting value as ComputeWithoutDialog, so the dialog opens with what would be
    // printed without it.
    int value = m_defaultAnswer;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberIntAnswer(call, 0, value, "bool");
    // The element's stored option bits and the flag bits of the question target are two separate
    // sets, so they are translated one by one and added to the flags passed in. Passing
    // m_askOptions straight through would set unrelated bits.
    if (m_askOptions & optRadio)
        flags |= 0x200;
    if (m_askOptions & optLeftText)
        flags |= 0x400;
    if (m_askOptions & optRadioRow)
        flags |= 0x800;
    return call.pTarget->AddBOOLItem(prompt, help, flags, group, Bool3(value), m_falseLabel, m_trueLabel,
                                     m_notGivenLabel);
}
BOOL CGizmoBoxItemElt_Data_BOOLFROMASK::TakeAnswer(const CGizmoCall& call, int& state, CString&)
{
    // The state is set before the answer is remembered. If remembering fails, the method returns
    // FALSE although state already holds the new answer.
    state = Bool3(call.pTarget->GetItemIntValue(m_questionIndex));
    if (m_flags & GIZMOOPT_REMEMBER)
        return RememberIntAnswer(call, 1, state, "bool");
    return TRUE;
}

// TEXTFROMASKTEXT

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMASKTEXT, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::CGizmoBoxItemElt_Data_TEXTFROMASKTEXT()
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::GetVersion() const
{
    return 'd';
}
void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::SaveOwn(CStringArray& items) const
{
    // The members are written in the order in which the format grew, not in the order of their
    // declaration or reset. The ask options, the minimum length and the selector list must stay at
    // the end in this sequence, because LoadOwn reads older, shorter lists by the same indices.
    items.Add(m_defaultText);
    items.Add(IntToStr(m_width));
    items.Add(IntToStr(m_maxChars));
    items.Add(UIntText(m_askOptions));
    items.Add(IntToStr(m_minChars));
    items.Add(PackStringArray(m_selectorEntries));
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::LoadOwn(const CStringArray& items)
{
    // Each version adds one item: "b" the ask options, "c" the minimum, "d" the selector list.
    const char* versions = "abcd";
    // The version letter becomes a number from 0 for "a" to 3 for "d", and the expected size is 5
    // plus that number. A "c" list, for example, has v = 2 and must hold 7 items, at indices 0 to
    // 6. The length test stands before strchr because items[0][0] needs a character to read, and
    // strchr would also find the terminating zero of its list.
    const int n = int(items.GetSize());
    const int v = items[0].GetLength() == 1 && strchr(versions, items[0][0]) ? int(items[0][0] - 'a') : -1;
    if (v < 0 || n != 5 + v)
        return FALSE;
    m_defaultText = items[2];
    if (!ReadInt(items[3], m_width) || !ReadInt(items[4], m_maxChars))
        return FALSE;
    // Items that came with a later version are read when the version has them. For an older list
    // the matching members keep the values they had before the call, so they should hold defaults
    // at that time.
    if (v >= 1 && !ParseUnsignedValue(items[5], m_askOptions))
        return FALSE;
    if (v >= 2 && !ReadInt(items[6], m_minChars))
        return FALSE;
    // The selector list is itself packed into one item, so it counts once in the size however many
    // entries it has.
    return v < 3 || UnpackStringArray(items[7], m_selectorEntries);
}
void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::ResetOwn()
{
    m_defaultText.Empty();
    m_width = 20;
    m_maxChars = 255;
    m_minChars = 0;
    m_askOptions = 0;
    m_selectorEntries.RemoveAll();
}
void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKTEXT&>(other);
    m_defaultText = o.m_defaultText;
    m_width = o.m_width;
    m_maxChars = o.m_maxChars;
    m_minChars = o.m_minChars;
    m_askOptions = o.m_askOptions;
    m_selectorEntries.Copy(o.m_selectorEntries);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKTEXT&>(other);
    // The sizes must agree before the loop, which uses one list's size to index both. The order of
    // the entries matters as well: the same entries in another order count as different.
    if (m_selectorEntries.GetSize() != o.m_selectorEntries.GetSize())
        return FALSE;
    for (int i = 0; i < int(m_selectorEntries.GetSize()); ++i)
        if (m_selectorEntries[i] != o.m_selectorEntries[i])
            return FALSE;
    return m_defaultText == o.m_defaultText && m_width == o.m_width && m_maxChars == o.m_maxChars &&
           m_minChars == o.m_minChars && m_askOptions == o.m_askOptions;
}
// Splits an entry into what the user sees and what is taken as the value. "Red; 1" gives "Red" and
// "1", while "Red" without a semicolon serves as both. Only the first semicolon divides, so
// "A;B;C" gives "A" and "B;C". Both parts are trimmed after the split.
void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::SplitSelectorEntry(const CString& entry, CString& shown, CString& value)
{
    const int semi = entry.Find(';');
    shown = semi < 0 ? entry : entry.Left(semi);
    value = semi < 0 ? entry : entry.Mid(semi + 1);
    TrimString(shown);
    TrimString(value);
}
// The default text goes through PrepareText with the record of the call before a remembered answer
// may replace it. A remembered answer is therefore used as it was kept and is not prepared again.
void CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::ComputeWithoutDialog(const CGizmoCall& call, int&, CString& text)
{
    CString value = PrepareText(call, call.pReg, call.entry, m_defaultText);
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberAnswer(call, 0, "text", value);
    text = value;
}
int CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::AddQuestion(const CGizmoCall& call, const CString& prompt,
                                                       const CString& help, DWORD flags, const CString& group)
{
    CString value = PrepareText(call, call.pReg, call.entry, m_defaultText);
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberAnswer(call, 0, "text", value);
    // With a selector the question becomes a choice from a list and the method returns from inside
    // this block. The numeric option and the limits on the number of characters then have no
    // effect, as they are used by the plain text question below.
    if (m_askOptions & optSelector) {
        // Pairs of a stored option bit and the question target's bit for it. The target bits
        // depend on the type of question: optRadio becomes 0x10000 here but 0x200 in the yes/no
        // question, while optRadioRow becomes 0x800 in both.
        static const UINT map[][2] = {
            {optForce, 0x20000}, {optSorted, 0x40000}, {optRadio, 0x10000}, {optRadioRow, 0x800}};
        for (const auto& m : map)
            if (m_askOptions & m[0])
                flags |= m[1];
        // The two arrays run in parallel: position i of shown belongs to position i of values.
        // Both get one element per stored entry, so entries must not be skipped in one of them
        // alone.
        CStringArray shown, values;
        for (int i = 0; i < int(m_selectorEntries.GetSize()); ++i) {
            CString s, v;
            SplitSelectorEntry(m_selectorEntries[i], s, v);
            shown.Add(s);
            values.Add(v);
        }
        return call.pTarget->AddSelectItem(prompt, help, flags, group, shown, values, value, m_width);
    }
    if (m_askOptions & optNumeric)
        flags |= 0x2000;
    return call.pTarget->AddTextItem(prompt, help, flags, group, value, m_width, m_minChars, m_maxChars);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKTEXT::TakeAnswer(const CGizmoCall& call, int&, CString& text)
{
    // The test must agree with the one in AddQuestion, since a choice question and a text question
    // are read through different methods of the target. m_askOptions must therefore not change
    // between the two calls.
    text = (m_askOptions & optSelector) ? call.pTarget->GetSelectValue(m_questionIndex)
                                        : call.pTarget->GetTextValue(m_questionIndex);
    if (m_flags & GIZMOOPT_REMEMBER) {
        // RememberAnswer takes its text by reference, because with 0 it brings an earlier answer
        // in. A copy is passed so that the text to be printed cannot be altered by the call.
        CString kept = text;
        return RememberAnswer(call, 1, "text", kept);
    }
    return TRUE;
}

// TEXTMULTIFROMASK

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTMULTIFROMASK, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::CGizmoBoxItemElt_Data_TEXTMULTIFROMASK()
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::GetVersion() const
{
    return 'a';
}
// Writes the default text and then width, height, the limit of characters and the limit of lines.
// The sequence in the braces is the storage order that LoadOwn reads back from indices 3 to 6.
void CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::SaveOwn(CStringArray& items) const
{
    items.Add(m_defaultText);
    for (int v : {m_width, m_height, m_maxChars, m_maxLines})
        items.Add(IntToStr(v));
}
BOOL CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 7)
        return FALSE;
    m_defaultText = items[2];
    // The numbers are read from left to right and reading stops at the first one that is not a
    // number. The members before it have then already been changed although the result is FALSE.
    return ReadInt(items[3], m_width) && ReadInt(items[4], m_height) && ReadInt(items[5], m_maxChars) &&
           ReadInt(items[6], m_maxLines);
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::ResetOwn()
{
    m_defaultText.Empty();
    m_width = 20;
    m_height = 2;
    m_maxChars = 255;
    m_maxLines = 20;
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTMULTIFROMASK&>(other);
    m_defaultText = o.m_defaultText;
    m_width = o.m_width;
    m_height = o.m_height;
    m_maxChars = o.m_maxChars;
    m_maxLines = o.m_maxLines;
}
BOOL CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTMULTIFROMASK&>(other);
    return m_defaultText == o.m_defaultText && m_width == o.m_width && m_height == o.m_height &&
           m_maxChars == o.m_maxChars && m_maxLines == o.m_maxLines;
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::ComputeWithoutDialog(const CGizmoCall& call, int&, CString& text)
{
    CString value = m_defaultText;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberAnswer(call, 0, "multitext", value);
    text = value;
}
int CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::AddQuestion(const CGizmoCall& call, const CString& prompt,
                                                        const CString& help, DWORD flags, const CString& group)
{
    CString value = PrepareText(call, call.pReg, call.entry, m_defaultText);
    // The kind word "multitext" has to be the same in AddQuestion, TakeAnswer and
    // ComputeWithoutDialog, so that an answer is looked for under the name it was kept under.
    // One-line answers use "text" instead.
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberAnswer(call, 0, "multitext", value);
    return call.pTarget->AddMultiTextItem(prompt, help, flags, group, value, m_width, m_height, m_maxChars, m_maxLines);
}
BOOL CGizmoBoxItemElt_Data_TEXTMULTIFROMASK::TakeAnswer(const CGizmoCall& call, int&, CString& text)
{
    text = call.pTarget->GetTextValue(m_questionIndex);
    if (m_flags & GIZMOOPT_REMEMBER) {
        CString kept = text;
        return RememberAnswer(call, 1, "multitext", kept);
    }
    return TRUE;
}

// TEXTFROMASKDATE

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMASKDATE, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMASKDATE::CGizmoBoxItemElt_Data_TEXTFROMASKDATE()
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMASKDATE::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_TEXTFROMASKDATE::SaveOwn(CStringArray& items) const
{
    // A missing date is written as "f" followed by three zeros, so the list has the same length
    // with or without a date. A date of 5 March 2001 is written as "t", "5", "3", "2001".
    const bool has = !m_defaultDate.IsEmpty();
    items.Add(has ? "t" : "f");
    items.Add(IntToStr(has ? m_defaultDate.m_day : 0));
    items.Add(IntToStr(has ? m_defaultDate.m_month : 0));
    items.Add(IntToStr(has ? m_defaultDate.m_year : 0));
    items.Add(m_dateFormat);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKDATE::LoadOwn(const CStringArray& items)
{
    int has = 0, day = 0, month = 0, year = 0;
    if (items[0] != "a" || items.GetSize() != 7 || !StrToBool3(items[2], has) || !ReadInt(items[3], day) ||
        !ReadInt(items[4], month) || !ReadInt(items[5], year))
        return FALSE;
    // The member is emptied first, so a stored "f" leaves no date from before. The zeros written
    // with "f" do not go through SetChecked, as has must be 1 for that. Note the turn in order:
    // the storage has day, month, year, while SetChecked takes year first. An impossible date
    // makes the whole load fail.
    m_defaultDate.SetEmpty();
    if (has == 1 && !m_defaultDate.SetChecked(year, month, day, FALSE))
        return FALSE;
    m_dateFormat = items[6];
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMASKDATE::ResetOwn()
{
    // A new element has no default date. The format is copied from the preference at this moment
    // and is stored with the item from then on.
    m_defaultDate.SetEmpty();
    m_dateFormat = OutputDateFormat();
}
void CGizmoBoxItemElt_Data_TEXTFROMASKDATE::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKDATE&>(other);
    m_defaultDate = o.m_defaultDate;
    m_dateFormat = o.m_dateFormat;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKDATE::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKDATE&>(other);
    return m_defaultDate.Compare(o.m_defaultDate) == 0 && m_dateFormat == o.m_dateFormat;
}
void CGizmoBoxItemElt_Data_TEXTFROMASKDATE::ComputeWithoutDialog(const CGizmoCall& call, int&, CString& text)
{
    // Works on a copy because RememberDateAnswer can replace the date. The stored default must
    // survive, since it is part of what is saved and compared.
    CDateYMD date = m_defaultDate;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberDateAnswer(call, 0, date);
    text = FormatDate(date, m_dateFormat);
}
int CGizmoBoxItemElt_Data_TEXTFROMASKDATE::AddQuestion(const CGizmoCall& call, const CString& prompt,
                                                       const CString& help, DWORD flags, const CString& group)
{
    CDateYMD date = m_defaultDate;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberDateAnswer(call, 0, date);
    return call.pTarget->AddDateItem(prompt, help, flags, group, date);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKDATE::TakeAnswer(const CGizmoCall& call, int&, CString& text)
{
    // The target is asked for a date, not for a text. The format is applied here, so the dialog
    // need not know it, and the date itself is what gets remembered. A later change of
    // m_dateFormat thus also applies to remembered answers.
    CDateYMD date = call.pTarget->GetDateValue(m_questionIndex);
    text = FormatDate(date, m_dateFormat);
    if (m_flags & GIZMOOPT_REMEMBER)
        return RememberDateAnswer(call, 1, date);
    return TRUE;
}

// TEXTFROMASKCURRENCY

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY()
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::SaveOwn(CStringArray& items) const
{
    // Whether an amount is set is stored apart from the amount, so that "no default" and "default
    // of zero" stay different after loading. Without an amount a "0" fills the place and keeps the
    // later indices fixed.
    const bool has = m_defaultAmount.IsSet();
    items.Add(has ? "t" : "f");
    items.Add(has ? DoubleToStr(CurrencyAmountToDouble(m_defaultAmount.m_dwAmount), 0) : CString("0"));
    items.Add(m_positiveFormat);
    items.Add(m_negativeFormat);
    items.Add(UIntText(m_askOptions));
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::LoadOwn(const CStringArray& items)
{
    int has = 0;
    double amount = 0;
    if (items[0] != "a" || items.GetSize() != 7 || !StrToBool3(items[2], has) || !StrToDouble(items[3], amount))
        return FALSE;
    // The number must be readable even when the first item says that no amount is set, but it is
    // then dropped and the default becomes an unset amount. Only a clear "true" in that item makes
    // the amount count.
    m_defaultAmount = has == 1 ? CCurrencyAmount(CurrencyAmountFromDouble(amount), 1) : CCurrencyAmount();
    m_positiveFormat = items[4];
    m_negativeFormat = items[5];
    return ParseUnsignedValue(items[6], m_askOptions);
}
void CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::ResetOwn()
{
    m_defaultAmount = CCurrencyAmount();
    m_positiveFormat = OutputPositiveFormat();
    m_negativeFormat = OutputNegativeFormat();
    // A fresh element accepts positive amounts and prints a zero amount. Unless optNegative is
    // added, AddQuestion does not pass the flag for negative ones.
    m_askOptions = optPositive | optShowZero;
}
void CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY&>(other);
    m_defaultAmount = o.m_defaultAmount;
    m_positiveFormat = o.m_positiveFormat;
    m_negativeFormat = o.m_negativeFormat;
    m_askOptions = o.m_askOptions;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY&>(other);
    return m_defaultAmount == o.m_defaultAmount && m_positiveFormat == o.m_positiveFormat &&
           m_negativeFormat == o.m_negativeFormat && m_askOptions == o.m_askOptions;
}
// Shared by the dialog path and the path without a dialog, so both print alike. An unset amount
// gives an empty text. An amount of zero gives an empty text as well unless optShowZero is set, in
// which case it is formatted like other amounts.
CString CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::FormatAmount(const CCurrencyAmount& amount) const
{
    if (!amount.IsSet() || (amount.m_dwAmount == 0 && !(m_askOptions & optShowZero)))
        return CString();
    return FormatCurrencyAmount(amount, m_positiveFormat, m_negativeFormat);
}
void CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::ComputeWithoutDialog(const CGizmoCall& call, int&, CString& text)
{
    CCurrencyAmount amount = m_defaultAmount;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberCurrencyAnswer(call, 0, amount);
    text = FormatAmount(amount);
}
int CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::AddQuestion(const CGizmoCall& call, const CString& prompt,
                                                           const CString& help, DWORD flags, const CString& group)
{
    CCurrencyAmount amount = m_defaultAmount;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberCurrencyAnswer(call, 0, amount);
    // The two signs are independent bits, and one, both or neither may be passed to the question.
    // They restrict the question alone: FormatAmount does not look at them.
    if (m_askOptions & optPositive)
        flags |= 0x80;
    if (m_askOptions & optNegative)
        flags |= 0x100;
    return call.pTarget->AddCurrencyItem(prompt, help, flags, group, amount);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY::TakeAnswer(const CGizmoCall& call, int&, CString& text)
{
    // The amount is remembered rather than its printed form, so a zero that optShowZero suppresses
    // on paper is still kept as an answer of zero.
    CCurrencyAmount amount = call.pTarget->GetCurrencyValue(m_questionIndex);
    text = FormatAmount(amount);
    if (m_flags & GIZMOOPT_REMEMBER)
        return RememberCurrencyAnswer(call, 1, amount);
    return TRUE;
}

// TEXTFROMASKINT

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMASKINT, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMASKINT::CGizmoBoxItemElt_Data_TEXTFROMASKINT()
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMASKINT::GetVersion() const
{
    return 'b';
}
void CGizmoBoxItemElt_Data_TEXTFROMASKINT::SaveOwn(CStringArray& items) const
{
    for (int v : {m_defaultAnswer, m_minValue, m_maxValue, m_minDigits})
        items.Add(IntToStr(v));
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKINT::LoadOwn(const CStringArray& items)
{
    // Version "a" has the default and the two limits, five items in all. Version "b" adds the
    // number of digits as a sixth. A letter with the other version's size is refused.
    const bool a = items[0] == "a" && items.GetSize() == 5;
    const bool b = items[0] == "b" && items.GetSize() == 6;
    if ((!a && !b) || !ReadInt(items[2], m_defaultAnswer) || !ReadInt(items[3], m_minValue) ||
        !ReadInt(items[4], m_maxValue))
        return FALSE;
    // The digit count is read into a local variable and accepted from 0 to 10. Version "a" skips
    // the test and so sets m_minDigits to 0, which means no padding, rather than leaving an
    // earlier value in place.
    int digits = 0;
    if (b && (!ReadInt(items[5], digits) || digits < 0 || digits > 10))
        return FALSE;
    m_minDigits = digits;
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMASKINT::ResetOwn()
{
    // GIZMO_NO_COUNT means that there is no default answer. It is a marker inside the int itself,
    // so code that handles the value must test for it before treating it as a count; FormatCount
    // does so for the printed text.
    m_defaultAnswer = GIZMO_NO_COUNT;
    m_minValue = -GIZMO_COUNT_LIMIT;
    m_maxValue = GIZMO_COUNT_LIMIT;
    m_minDigits = 0;
}
void CGizmoBoxItemElt_Data_TEXTFROMASKINT::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKINT&>(other);
    m_defaultAnswer = o.m_defaultAnswer;
    m_minValue = o.m_minValue;
    m_maxValue = o.m_maxValue;
    m_minDigits = o.m_minDigits;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKINT::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMASKINT&>(other);
    return m_defaultAnswer == o.m_defaultAnswer && m_minValue == o.m_minValue && m_maxValue == o.m_maxValue &&
           m_minDigits == o.m_minDigits;
}
// With m_minDigits 4 the answer 12 prints as "0012", and a missing answer prints as "0000".
CString CGizmoBoxItemElt_Data_TEXTFROMASKINT::FormatAnswer(int answer) const
{
    return FormatCount(answer, m_minDigits);
}
void CGizmoBoxItemElt_Data_TEXTFROMASKINT::ComputeWithoutDialog(const CGizmoCall& call, int&, CString& text)
{
    int value = m_defaultAnswer;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberIntAnswer(call, 0, value);
    text = FormatAnswer(value);
}
int CGizmoBoxItemElt_Data_TEXTFROMASKINT::AddQuestion(const CGizmoCall& call, const CString& prompt,
                                                      const CString& help, DWORD flags, const CString& group)
{
    int value = m_defaultAnswer;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberIntAnswer(call, 0, value);
    return call.pTarget->AddIntItem(prompt, help, flags, group, value, m_minValue, m_maxValue);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMASKINT::TakeAnswer(const CGizmoCall& call, int&, CString& text)
{
    // The padded text is made for printing alone; what is remembered is the plain number, so a
    // changed digit count does not spoil earlier answers.
    int value = call.pTarget->GetIntValue(m_questionIndex);
    text = FormatAnswer(value);
    if (m_flags & GIZMOOPT_REMEMBER)
        return RememberIntAnswer(call, 1, value);
    return TRUE;
}

// ---- field kinds ---------------------------------------------------------------------------

BOOL CGizmoFieldElt::PrepareValue(const CGizmoCall& call, int& state, CString& text)
{
    // Without an alternative record the record is already known, so the value is computed here and
    // no answer has to be awaited. With GIZMOOPT_ALTERNATIVE_RECORD the value is left to
    // ResolveValue, since the user's choice of record is not yet available.
    if (!AddRecordQuestion(call))
        return FALSE;
    if (!(m_flags & GIZMOOPT_ALTERNATIVE_RECORD))
        ComputeFrom(call, call.pReg, call.entry, state, text);
    return TRUE;
}

BOOL CGizmoFieldElt::ResolveValue(const CGizmoCall& call, int& state, CString& text)
{
    if (!TakeRecordAnswer(call))
        return FALSE;
    // Exactly the opposite test of the one in PrepareValue, so that a value is computed in one of
    // the two steps and not in both.
    if (!(call.flags & GIZMO_VALUES) || !(m_flags & GIZMOOPT_ALTERNATIVE_RECORD))
        return TRUE;
    CReg* pChosen = nullptr;
    int entry = ENTRY_NONE;
    // When no record was chosen, state and text keep what they had and the step still counts as
    // successful: a missing record is not an error.
    if (GetChosenRecord(call.pReg, pChosen, entry))
        ComputeFrom(call, pChosen, entry, state, text);
    return TRUE;
}

void CGizmoFieldElt::ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text)
{
    // Without a dialog no other record can be chosen, so the record of the call is used even if
    // GIZMOOPT_ALTERNATIVE_RECORD is set.
    ComputeFrom(call, call.pReg, call.entry, state, text);
}

// Follows the field path and leaves the reading of the value to ComputeFromField of the concrete
// kind. The field code holds a field and a link: link 0 means a field of the record itself,
// another link names a reference field of this record whose target record holds the field. Each
// early return leaves state and text as the caller set them.
void CGizmoFieldElt::ComputeFrom(const CGizmoCall& call, CReg* pReg, int entry, int& state, CString& text)
{
    UINT field = 0, link = 0;
    SplitFieldCode(call.fieldCode, field, link);
    if (!pReg || !IsEntryNo(entry) || !pReg->IsEntAllocated(entry))
        return;
    if (link) {
        // A link that leads to no register or no record gives no value.
        CReg* pLinked = GetLinkedRegOf(pReg, link);
        // The reference is read while pReg and entry still mean the starting record. Both are
        // replaced afterwards, so that ComputeFromField sees the linked record and needs no
        // knowledge of links.
        const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, link);
        const CRefFieldVal* ref = As<CRefFieldVal>(v);
        if (!pLinked || !ref || ref->IsNull())
            return;
        entry = ref->GetEntryNo();
        pReg = pLinked;
        // The target is checked anew, because a reference that is not null can still carry an
        // entry number with no allocated record behind it.
        if (!IsEntryNo(entry) || !pReg->IsEntAllocated(entry))
            return;
    }
    ComputeFromField(pReg, entry, field, state, text);
}

// Gives the printable text of a name, a reference or a text field. The separator is handed to
// ExtractFormatElement, and the callers pass ", " for one-line results and a line break for
// several lines.
CString CGizmoFieldElt::ReadTextField(CReg* pReg, int entry, UINT field, LPCTSTR separator, BOOL keepOwnName) const
{
    CString text;
    // Field 0 stands for the record's own name, which has no entry among the field values.
    // Underscores become blanks, so "Smith_John" reads "Smith John", unless keepOwnName asks for
    // the name unchanged. The name skips ExtractFormatElement.
    if (field == 0) {
        text = pReg->GetEntName(entry);
        return keepOwnName ? text : ReplaceChar(text, '_', ' ');
    }
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    // A reference field yields the name of the record it points to, provided that record is still
    // allocated. If the value is missing, null or of another class, the text stays empty at this
    // point and goes on to the steps below.
    if (const CRefFieldVal* ref = As<CRefFieldVal>(v)) {
        CReg* pLinked = GetLinkedRegOf(pReg, field);
        if (!ref->IsNull() && pLinked && pLinked->IsEntAllocated(ref->GetEntryNo()))
            text = pLinked->GetEntName(ref->GetEntryNo());
    } else if (const CTextFieldVal* t = As<CTextFieldVal>(v)) {
        if (!t->IsNull())
            text = t->m_strText;
    }
    // Replacing underscores comes before the format element is extracted, so the extraction works
    // on the text with blanks. This replacement does not depend on keepOwnName, which concerns
    // field 0 alone.
    text = ReplaceChar(text, '_', ' ');
    return ExtractFormatElement(text, pReg, entry, field, separator);
}

// BOOLFROMBOOLFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD() : CGizmoFieldElt(0)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::GetVersion() const
{
    return 'a';
}
// This kind has no options of its own. Its list therefore consists of the version and one further
// item, which is the size of 2 that LoadOwn checks.
void CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::SaveOwn(CStringArray&) const {}
BOOL CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::LoadOwn(const CStringArray& items)
{
    return items[0] == "a" && items.GetSize() == 2;
}
void CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::ResetOwn() {}
void CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::CopyOwn(const CGizmoBoxItemElt_Data&) {}
BOOL CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data&) const
{
    return TRUE;
}
void CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString&)
{
    // A missing field, a null value or a field of another class leaves state untouched. The
    // caller's starting state then remains, and "no value" is not turned into false.
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    if (const CBOOLFieldVal* b = As<CBOOLFieldVal>(v))
        if (!b->IsNull())
            state = b->m_bValue ? 1 : 0;
}

// BOOLFROMTEXTFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD() : CGizmoFieldElt(1)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(m_falseWords);
    items.Add(m_trueWords);
}
BOOL CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 4)
        return FALSE;
    m_falseWords = items[2];
    m_trueWords = items[3];
    return TRUE;
}
void CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::ResetOwn()
{
    m_falseWords = DEFAULT_FALSE_WORDS;
    m_trueWords = DEFAULT_TRUE_WORDS;
}
void CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD&>(other);
    m_falseWords = o.m_falseWords;
    m_trueWords = o.m_trueWords;
}
BOOL CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD&>(other);
    return m_falseWords == o.m_falseWords && m_trueWords == o.m_trueWords;
}
void CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString&)
{
    // Field 0 is let through without the test because it means the record's name, which is not
    // looked up in the configuration.
    if (field != 0 && !HasField(pReg, field))
        return;
    const CString text = ReadTextField(pReg, entry, field, ", ", FALSE);
    // An empty text leaves the state as it was, but a text found in neither list sets it to 2.
    // With the default lists "True" gives 1 and "perhaps" gives 2.
    if (!text.IsEmpty())
        state = MatchFlagWords(text, m_falseWords, m_trueWords);
}

// TEXTFROMBOOLFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD() : CGizmoFieldElt(0)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(m_falseText);
    items.Add(m_trueText);
    items.Add(m_notGivenText);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 5)
        return FALSE;
    m_falseText = items[2];
    m_trueText = items[3];
    m_notGivenText = items[4];
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::ResetOwn()
{
    m_falseText = "N";
    m_trueText = "Y";
    // Not given prints as nothing by default. It has a wording of its own so that a form can show
    // an unanswered flag differently from a "N".
    m_notGivenText.Empty();
}
void CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD&>(other);
    m_falseText = o.m_falseText;
    m_trueText = o.m_trueText;
    m_notGivenText = o.m_notGivenText;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD&>(other);
    return m_falseText == o.m_falseText && m_trueText == o.m_trueText && m_notGivenText == o.m_notGivenText;
}
void CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&, CString& text)
{
    // Two kinds of absence are kept apart. If the register has no such field, text is left alone.
    // If the field exists but its value is missing, null or not a flag, the not-given text is
    // used.
    if (!HasField(pReg, field))
        return;
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    const CBOOLFieldVal* b = As<CBOOLFieldVal>(v);
    text = !b || b->IsNull() ? m_notGivenText : (b->m_bValue ? m_trueText : m_falseText);
}

// TEXTFROMTEXTFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD() : CGizmoFieldElt(1)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::GetVersion() const
{
    return 'b';
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::SaveOwn(CStringArray&) const {}
BOOL CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::LoadOwn(const CStringArray& items)
{
    // Version "a" carried one more item, which nothing reads.
    return (items[0] == "a" && items.GetSize() == 3) || (items[0] == "b" && items.GetSize() == 2);
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::ResetOwn() {}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::CopyOwn(const CGizmoBoxItemElt_Data&) {}
BOOL CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data&) const
{
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&, CString& text)
{
    // Passes TRUE for keepOwnName, so the record's own name is printed with its underscores; the
    // flag kind that reads text passes FALSE and compares the name with blanks instead. Several
    // parts within a field are separated by ", " to stay on one line.
    if (field == 0 || HasField(pReg, field))
        text = ReadTextField(pReg, entry, field, ", ", TRUE);
}

// TEXTFROMTEXTMULTIFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD() : CGizmoFieldElt(1)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::GetVersion() const
{
    return 'b';
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(m_joinText);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::LoadOwn(const CStringArray& items)
{
    // In version "a" the joining text stood one place further on, after an item that is not read.
    // The two versions differ in size as well as in letter, and both are tested so that the index
    // used is sure to exist.
    if (items[0] == "a" && items.GetSize() == 4)
        m_joinText = items[3];
    else if (items[0] == "b" && items.GetSize() == 3)
        m_joinText = items[2];
    else
        return FALSE;
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::ResetOwn()
{
    m_joinText = ",";
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    m_joinText = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD&>(other).m_joinText;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    return m_joinText == static_cast<const CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD&>(other).m_joinText;
}
void CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&,
                                                                    CString& text)
{
    // Field 0 is not exempt from this test as it is in the one-line text kinds, so the record's
    // name gets no special treatment here.
    if (!HasField(pReg, field))
        return;
    // The text is first fetched with line breaks between its parts, so that JoinLines finds real
    // lines to join. With the default "," the lines "red," and "blue" come out as "red,blue".
    text = JoinLines(ReadTextField(pReg, entry, field, "\r\n", FALSE), m_joinText);
}

// TEXTMULTIFROMTEXTMULTIFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD()
    : CGizmoFieldElt(1)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::GetVersion() const
{
    return 'b';
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::SaveOwn(CStringArray&) const {}
BOOL CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::LoadOwn(const CStringArray& items)
{
    // Both versions are accepted. The additional item of "a" is counted but its content is
    // ignored, and saving writes the shorter "b" form.
    return (items[0] == "a" && items.GetSize() == 3) || (items[0] == "b" && items.GetSize() == 2);
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::ResetOwn() {}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::CopyOwn(const CGizmoBoxItemElt_Data&) {}
BOOL CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data&) const
{
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&,
                                                                         CString& text)
{
    // The line breaks are kept, in contrast to the kind above that joins the lines, so the result
    // can run over several lines.
    if (HasField(pReg, field))
        text = ReadTextField(pReg, entry, field, "\r\n", FALSE);
}

// TEXTFROMDATEFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD() : CGizmoFieldElt(0)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(m_dateFormat);
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 3)
        return FALSE;
    m_dateFormat = items[2];
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::ResetOwn()
{
    m_dateFormat = OutputDateFormat();
}
void CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    m_dateFormat = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD&>(other).m_dateFormat;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    return m_dateFormat == static_cast<const CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD&>(other).m_dateFormat;
}
void CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&, CString& text)
{
    // No separate test of the configuration is needed: ReadField gives null for an unknown field,
    // and a null, missing or differently typed value simply leaves text as it was.
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    if (const CDateFieldVal* d = As<CDateFieldVal>(v))
        if (!d->IsNull())
            text = FormatDate(CDateYMD(d->m_nYear, d->m_nMonth, d->m_nDay), m_dateFormat);
}

// TEXTFROMCURRENCYFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD() : CGizmoFieldElt(0)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::GetVersion() const
{
    return 'a';
}
void CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(m_positiveFormat);
    items.Add(m_negativeFormat);
    items.Add(UIntText(m_options));
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::LoadOwn(const CStringArray& items)
{
    if (items[0] != "a" || items.GetSize() != 5)
        return FALSE;
    m_positiveFormat = items[2];
    m_negativeFormat = items[3];
    return ParseUnsignedValue(items[4], m_options);
}
void CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::ResetOwn()
{
    m_positiveFormat = OutputPositiveFormat();
    m_negativeFormat = OutputNegativeFormat();
    // Zero amounts are printed unless this bit is cleared. It has the same effect as in the asked
    // currency kind, where an empty text replaces the zero.
    m_options = optShowZero;
}
void CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD&>(other);
    m_positiveFormat = o.m_positiveFormat;
    m_negativeFormat = o.m_negativeFormat;
    m_options = o.m_options;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    const auto& o = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD&>(other);
    return m_positiveFormat == o.m_positiveFormat && m_negativeFormat == o.m_negativeFormat && m_options == o.m_options;
}
void CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&,
                                                                   CString& text)
{
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    const CCurrencyFieldVal* c = As<CCurrencyFieldVal>(v);
    // An amount counts as absent if the value is missing or of another class, if it is null, or if
    // its presence mark is zero. These must be ruled out here, because the amount built below is
    // marked as set whatever the field says.
    if (!c || c->IsNull() || !c->m_dwPresent)
        return;
    // Suppressing a zero leaves text unchanged instead of assigning an empty text, as the absent
    // cases above do.
    if (c->m_dwAmount == 0 && !(m_options & optShowZero))
        return;
    text = FormatCurrencyAmount(CCurrencyAmount(c->m_dwAmount, 1), m_positiveFormat, m_negativeFormat);
}

// TEXTFROMINTFIELD

IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data_TEXTFROMINTFIELD, CGizmoBoxItemElt_Data)
CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::CGizmoBoxItemElt_Data_TEXTFROMINTFIELD() : CGizmoFieldElt(0)
{
    ResetToDefaults();
}
char CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::GetVersion() const
{
    return 'b';
}
void CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::SaveOwn(CStringArray& items) const
{
    items.Add(IntToStr(m_minDigits));
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::LoadOwn(const CStringArray& items)
{
    // Version "a" has no digit count and no own items. m_minDigits keeps the value it had before
    // the call, so it should hold the default when such a list is loaded.
    if (items[0] == "a" && items.GetSize() == 2)
        return TRUE;
    int digits = 0;
    if (items[0] != "b" || items.GetSize() != 3 || !ReadInt(items[2], digits) || digits < 0 || digits > 10)
        return FALSE;
    m_minDigits = digits;
    return TRUE;
}
void CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::ResetOwn()
{
    m_minDigits = 0;
}
void CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::CopyOwn(const CGizmoBoxItemElt_Data& other)
{
    m_minDigits = static_cast<const CGizmoBoxItemElt_Data_TEXTFROMINTFIELD&>(other).m_minDigits;
}
BOOL CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const
{
    return m_minDigits == static_cast<const CGizmoBoxItemElt_Data_TEXTFROMINTFIELD&>(other).m_minDigits;
}
void CGizmoBoxItemElt_Data_TEXTFROMINTFIELD::ComputeFromField(CReg* pReg, int entry, UINT field, int&, CString& text)
{
    // Needed because the line that sets the text would otherwise also run for a register without
    // the field and print padding zeros for it. An unknown field must leave text alone, while a
    // known field without a value and with m_minDigits 3 prints "000".
    if (!HasField(pReg, field))
        return;
    const std::unique_ptr<CFieldVal> v = ReadField(pReg, entry, field);
    const CIntFieldVal* n = As<CIntFieldVal>(v);
    text = FormatCount(n && !n->IsNull() ? n->m_nValue : GIZMO_NO_COUNT, m_minDigits);
}

// ---- custom kinds ----------------------------------------------------------------------------

BOOL CGizmoCustomElt::PrepareValue(const CGizmoCall& call, int&, CString&)
{
    // Just the record question is put in this step. The custom text may quote other items, whose
    // values need not be there yet, so its evaluation waits for ResolveValue.
    return AddRecordQuestion(call);
}

BOOL CGizmoCustomElt::ResolveValue(const CGizmoCall& call, int& state, CString& text)
{
    if (!TakeRecordAnswer(call))
        return FALSE;
    if (!(call.flags & GIZMO_VALUES))
        return TRUE;
    // The record of the call is the starting point. If the user was to choose another one and
    // chose none, the method succeeds without a value and the custom text is not evaluated against
    // the original record.
    CReg* pReg = call.pReg;
    int entry = call.entry;
    if (m_flags & GIZMOOPT_ALTERNATIVE_RECORD) {
        if (!GetChosenRecord(call.pReg, pReg, entry))
            return TRUE;
    }
    // A FALSE from Evaluate is passed on, so that the caller learns that the text could not be
    // worked out in this pass; state and text are then unchanged.
    return Evaluate(call, pReg, entry, state, text);
}

void CGizmoCustomElt::ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text)
{
    // Evaluates against the record of the call, whether or not an alternative record is asked for.
    // If quoted items cannot be expanded, state and text stay as they were, and that is the one
    // sign the caller gets.
    Evaluate(call, call.pReg, call.entry, state, text);
}

// Turns the custom text into a value in three steps: the quoted items are filled in, PrepareText
// works the result out for the given record, and TakeEvaluated of the concrete kind stores it as
// text or as a flag. Quoting comes first, so PrepareText sees the quoted values as part of the
// text. Nothing is stored if the first step fails.
BOOL CGizmoCustomElt::Evaluate(const CGizmoCall& call, CReg* pReg, int entry, int& state, CString& text)
{
    CString quoted;
    if (!ExpandItemReferences(call, m_customText, quoted))
        return FALSE;
    TakeEvaluated(PrepareText(call, pReg, entry, quoted), state, text);
    return TRUE;
}

// Generates the constructor, storage, reset, copy and comparison of a custom kind; the arguments
// add the statements for members beyond m_customText. Statement arguments need their own closing
// semicolons, because extraLoad stands directly before the return. extraEqual must begin with &&
// as it continues an expression. A comma outside parentheses would start a new argument. count is
// the full number of stored items, and the letter 'a' in GetVersion must agree with the "a" in
// LoadOwn.
#define GIZMO_CUSTOM_STORAGE(kind, extraSave, extraLoad, extraReset, extraCopy, extraEqual, count)                     \
    IMPLEMENT_DYNAMIC(kind, CGizmoBoxItemElt_Data)                                                                     \
    kind::kind()                                                                                                       \
    {                                                                                                                  \
        ResetToDefaults();                                                                                             \
    }                                                                                                                  \
    char kind::GetVersion() const                                                                                      \
    {                                                                                                                  \
        return 'a';                                                                                                    \
    }                                                                                                                  \
    void kind::SaveOwn(CStringArray& items) const                                                                      \
    {                                                                                                                  \
        items.Add(m_customText);                                                                                       \
        extraSave                                                                                                      \
    }                                                                                                                  \
    BOOL kind::LoadOwn(const CStringArray& items)                                                                      \
    {                                                                                                                  \
        if (items[0] != "a" || items.GetSize() != count)                                                               \
            return FALSE;                                                                                              \
        m_customText = items[2];                                                                                       \
        extraLoad return TRUE;                                                                                         \
    }                                                                                                                  \
    void kind::ResetOwn()                                                                                              \
    {                                                                                                                  \
        m_customText = DEFAULT_CUSTOM_TEXT;                                                                            \
        extraReset                                                                                                     \
    }                                                                                                                  \
    void kind::CopyOwn(const CGizmoBoxItemElt_Data& other)                                                             \
    {                                                                                                                  \
        const auto& o = static_cast<const kind&>(other);                                                               \
        m_customText = o.m_customText;                                                                                 \
        extraCopy                                                                                                      \
    }                                                                                                                  \
    BOOL kind::IsEqualOwn(const CGizmoBoxItemElt_Data& other) const                                                    \
    {                                                                                                                  \
        const auto& o = static_cast<const kind&>(other);                                                               \
        return m_customText == o.m_customText extraEqual;                                                              \
    }

// The two text kinds pass five empty arguments, having nothing beyond the custom text, and store 3
// items: the version, the item at index 1 and the text at index 2. The flag kind adds its two word
// lists at indices 3 and 4, which makes 5. Its saving and loading statements must keep the same
// order.
GIZMO_CUSTOM_STORAGE(CGizmoBoxItemElt_Data_TEXTFROMCUSTOM, , , , , , 3)
GIZMO_CUSTOM_STORAGE(CGizmoBoxItemElt_Data_TEXTMULTIFROMCUSTOM, , , , , , 3)
GIZMO_CUSTOM_STORAGE(CGizmoBoxItemElt_Data_BOOLFROMCUSTOM, items.Add(m_falseWords); items.Add(m_trueWords);
                     , m_falseWords = items[3]; m_trueWords = items[4];, m_falseWords = DEFAULT_FALSE_WORDS;
                     m_trueWords = DEFAULT_TRUE_WORDS;, m_falseWords = o.m_falseWords; m_trueWords = o.m_trueWords;
                     , &&m_falseWords == o.m_falseWords && m_trueWords == o.m_trueWords, 5)

void CGizmoBoxItemElt_Data_TEXTFROMCUSTOM::TakeEvaluated(const CString& evaluated, int&, CString& text)
{
    text = evaluated;
}

// Same assignment as in the one-line kind. The classes stay separate so that each has its own
// stored form and its own place among the data sources.
void CGizmoBoxItemElt_Data_TEXTMULTIFROMCUSTOM::TakeEvaluated(const CString& evaluated, int&, CString& text)
{
    text = evaluated;
}

void CGizmoBoxItemElt_Data_BOOLFROMCUSTOM::TakeEvaluated(const CString& evaluated, int& state, CString&)
{
    // An empty result leaves the state unchanged, so it does not fall under the rule for empty
    // word lists below.
    if (evaluated.IsEmpty())
        return;
    // A word found in a list decides directly. Otherwise an empty list stands for "everything
    // else": with true words "Y" and no false words, "maybe" gives 0, and with false words "N" and
    // no true words it gives 1. If both lists are empty, the false one is tested first and the
    // state becomes 0. If both have words, an unknown text leaves the state as it was, unlike the
    // text field kind, which sets it to 2.
    const int match = MatchFlagWords(evaluated, m_falseWords, m_trueWords);
    if (match != 2)
        state = match;
    else if (TrimmedIsEmpty(m_falseWords))
        state = 0;
    else if (TrimmedIsEmpty(m_trueWords))
        state = 1;
}
