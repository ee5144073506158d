// Shared options of the data sources: storage, field codes and record sources, item
// references, remembered answers and the record question.
#include "forms/GizmoElements.h"

#include "platform/base/Exceptions.h"

#include "foundation/BracketExpr.h"
#include "foundation/CurrencyText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "forms/GizmoBox.h"

// Holds what the data sources of merge-field items have in common: saving and loading as nested
// packed strings, finding the record a value is read from, and expanding texts that refer to
// fields or other items. When a form is filled in, AddRecordQuestion puts the record question to
// the call's target and TakeRecordAnswer later fetches the answer into m_chosenEntry, which
// GetChosenRecord hands out. Answers can be kept between runs as strings in the register or the
// document, with typed wrappers around RememberAnswer. Derived sources add their own part through
// SaveOwn, LoadOwn, CopyOwn, IsEqualOwn and ResetOwn.
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt, CObject)
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Rendition, CGizmoBoxItemElt)
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Data, CGizmoBoxItemElt)

namespace {

// One query for the whole program. While it is null, IsFormDesignMode answers FALSE.
BOOL (*g_designModeQuery)() = nullptr;

// The register index of each group of 20 record sources.
constexpr int RECORD_SOURCE_REGS[9] = {1, 0, 2, 3, 4, 5, 7, 8, 6};

CString UIntText(UINT v)
{
    // Written unsigned, so option words with the top bit set do not turn into negative numbers
    // that ParseUnsignedValue would have to read back.
    CString s;
    s.Format("%u", v);
    return s;
}

}  // namespace

BOOL IsFormDesignMode()
{
    return g_designModeQuery ? g_designModeQuery() : FALSE;
}

void SetFormDesignModeQuery(BOOL (*query)())
{
    g_designModeQuery = query;
}

// ---- field codes and record sources ----------------------------------------------------------

UINT MakeItemFieldCode(UINT field, UINT link)
{
    // The link takes the low ten bits and the field the bits above: field 5 and link 3 give 5 *
    // 1024 + 3 = 5123. The link is not masked, so it must be below 1024 or it spills into the
    // field.
    return link | ((field & 0xFFFFFF) << 10);
}

// Takes ten bits for each part, so 5123 gives field 5 and link 3 again. A field of 1024 or more
// does not survive the round trip.
void SplitFieldCode(UINT code, UINT& field, UINT& link)
{
    field = (code >> 10) & 0x3FF;
    link = code & 0x3FF;
}

void DecodeRecordSource(int source, int& regIndex, int& slot)
{
    // An invalid source falls back to register 0, slot 0. That is not the same as source 0, which
    // the table maps to register 1.
    if (source < 0 || source >= GIZMO_RECORD_SOURCES) {
        regIndex = 0;
        slot = 0;
        return;
    }
    // Source 25 is in group 25 / 20 = 1, which the table maps to register 0, with slot 5. The
    // table has nine groups, so GIZMO_RECORD_SOURCES must not exceed 180.
    regIndex = RECORD_SOURCE_REGS[source / 20];
    slot = source % 20;
}

CString RecordSourceText(const CReg* pReg, int source)
{
    int regIndex = 0, slot = 0;
    DecodeRecordSource(source, regIndex, slot);
    CString kind;
    // Without a document, or when it lacks that register, the kind stays empty and only a blank
    // and the number remain. Slots count from 0 but are shown from 1.
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    if (pDoc && regIndex < pDoc->GetRegCount())
        kind = GetRecordKindName(pDoc->GetReg(regIndex));
    CString s;
    s.Format("%s %d", (LPCTSTR)kind, slot + 1);
    return s;
}

CString GetRecordKindName(const CReg* pReg)
{
    if (!pReg)
        return CString();
    CString name = pReg->GetKindName();
    // The register's own name has priority; the singular name of its configuration only fills in
    // when that is empty.
    if (name.IsEmpty() && pReg->GetConfig())
        name = pReg->GetConfig()->m_strSingularName;
    return ExpandTerms(name);
}

CReg* GetLinkedRegOf(CReg* pReg, UINT linkField)
{
    return pReg ? pReg->GetLinkedReg(static_cast<EField>(linkField)) : nullptr;
}

// ---- element bases -----------------------------------------------------------------------------

CString CGizmoBoxItemElt::SaveToString() const
{
    CStringArray items;
    // The first string of each packed list is a format letter, which the loader checks together
    // with the number of items.
    items.Add("a");
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt::LoadFromString(LPCTSTR text)
{
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == "a";
}

CString CGizmoBoxItemElt_Rendition::SaveToString() const
{
    CStringArray items;
    items.Add("b");
    // The base's packed string is nested as a single item, so the base can change its format
    // without shifting the positions here.
    items.Add(CGizmoBoxItemElt::SaveToString());
    items.Add(UIntText(m_renditionOptions));
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt_Rendition::LoadFromString(LPCTSTR text)
{
    m_renditionOptions = 0;
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    // Format "a" has no options word, which then stays at the 0 set above; "b" adds it as the
    // third item.
    const bool a = items[0] == "a" && items.GetSize() == 2;
    const bool b = items[0] == "b" && items.GetSize() == 3;
    if ((!a && !b) || !CGizmoBoxItemElt::LoadFromString(items[1]))
        return FALSE;
    // For format "a" the parse is skipped, since items[2] does not exist there.
    return a || ParseUnsignedValue(items[2], m_renditionOptions);
}

// ---- the data-source base ------------------------------------------------------------------

CString CGizmoBoxItemElt_Data::SaveBaseToString() const
{
    CStringArray items;
    // LoadBaseFromString reads these ten strings by position. A new one needs a new format letter
    // and count there, or stored forms no longer load.
    for (const CString& s : {CString("b"), CGizmoBoxItemElt::SaveToString(), UIntText(m_flags), m_prompt, m_popupHelp,
                             m_rememberKey, m_groupName, m_formatElement, IntToStr(m_recordSource), m_listBy})
        items.Add(s);
    return PackStringArray(items);
}

// Fields are assigned while reading, so a FALSE can leave some of them changed. LoadFromString
// resets everything beforehand, which also gives values to fields the older format lacks.
BOOL CGizmoBoxItemElt_Data::LoadBaseFromString(LPCTSTR text)
{
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    const bool a = items[0] == "a" && items.GetSize() == 9;
    const bool b = items[0] == "b" && items.GetSize() == 10;
    if ((!a && !b) || !CGizmoBoxItemElt::LoadFromString(items[1]) || !ParseUnsignedValue(items[2], m_flags))
        return FALSE;
    int i = 3;
    m_prompt = items[i++];
    // Only format "b" stores the help text. The running index makes the remaining fields line up
    // for both: the remember key is item 4 in "a" and item 5 in "b".
    if (b)
        m_popupHelp = items[i++];
    m_rememberKey = items[i++];
    m_groupName = items[i++];
    m_formatElement = items[i++];
    int source = 0;
    // Checked here because the source later selects an entry of the register table.
    if (!StrToInt(items[i++], source) || source < 0 || source >= GIZMO_RECORD_SOURCES)
        return FALSE;
    m_recordSource = source;
    m_listBy = items[i];
    return TRUE;
}

CString CGizmoBoxItemElt_Data::SaveToString() const
{
    CStringArray items;
    items.Add(CString(GetVersion()));
    items.Add(SaveBaseToString());
    // The derived source appends its values behind the version and the base, so they start at
    // index 2.
    SaveOwn(items);
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt_Data::LoadFromString(LPCTSTR text)
{
    ResetToDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 2 || !LoadBaseFromString(items[1]))
        return FALSE;
    // The whole list is passed on, including the version in items[0], which is not checked here.
    return LoadOwn(items);
}

void CGizmoBoxItemElt_Data::ResetToDefaults()
{
    m_flags = GIZMOOPT_DEFAULT;
    m_prompt = "** replace with question **";
    m_popupHelp.Empty();
    m_rememberKey.Empty();
    m_groupName.Empty();
    m_formatElement.Empty();
    m_recordSource = 0;
    m_listBy.Empty();
    // Besides the stored options, the state of a running merge is cleared: no question has been
    // put and no record chosen.
    m_questionIndex = -1;
    m_recordQuestionIndex = -1;
    m_chosenEntry = ENTRY_NONE;
    ResetOwn();
}

// Copies the options only. Question indexes, the chosen record and the busy mark belong to the
// object's own run and stay as they are; IsEqual ignores them too.
void CGizmoBoxItemElt_Data::CopyFrom(const CGizmoBoxItemElt_Data& o)
{
    if (&o == this)
        return;
    m_flags = o.m_flags;
    m_prompt = o.m_prompt;
    m_popupHelp = o.m_popupHelp;
    m_rememberKey = o.m_rememberKey;
    m_groupName = o.m_groupName;
    m_formatElement = o.m_formatElement;
    m_recordSource = o.m_recordSource;
    m_listBy = o.m_listBy;
    CopyOwn(o);
}

BOOL CGizmoBoxItemElt_Data::IsEqual(const CGizmoBoxItemElt_Data& o) const
{
    return m_flags == o.m_flags && m_prompt == o.m_prompt && m_popupHelp == o.m_popupHelp &&
           m_rememberKey == o.m_rememberKey && m_groupName == o.m_groupName && m_formatElement == o.m_formatElement &&
           m_recordSource == o.m_recordSource && m_listBy == o.m_listBy && IsEqualOwn(o);
}

void CGizmoBoxItemElt_Data::GetValueText(const CGizmoCall& call, int& state, CString& text)
{
    // A chain of quotes that comes back here is cyclic: it ends with no value.
    if (m_busy)
        return;
    m_busy = 1;
    try {
        ComputeWithoutDialog(call, state, text);
    } catch (...) {
        // The mark must also be cleared when the computation throws, otherwise this source would
        // be taken for cyclic and give no value from then on.
        m_busy = 0;
        throw;
    }
    m_busy = 0;
}

// Translates option bits into the flags of the question, pair by pair. Options 0x8 and 0x10
// together give 0x1 | 0x2 = 0x3; bits missing from the table have no effect.
DWORD CGizmoBoxItemElt_Data::GetQuestionFlags() const
{
    static const UINT map[][2] = {{0x4, 0x4},   {0x8, 0x1},    {0x10, 0x2},      {0x20, 0x8},      {0x40, 0x10},
                                  {0x80, 0x20}, {0x800, 0x40}, {0x2000, 0x4000}, {0x4000, 0x8000}, {0x8000, 0x800000}};
    DWORD f = 0;
    for (const auto& m : map)
        if (m_flags & m[0])
            f |= m[1];
    return f;
}

// Throws when the register has no document or the document lacks the chosen kind of record.
// Otherwise pChosenReg is set even when the result is FALSE, which means that no record has been
// chosen yet.
BOOL CGizmoBoxItemElt_Data::GetChosenRecord(CReg* pReg, CReg*& pChosenReg, int& entry) const
{
    int regIndex = 0, slot = 0;
    DecodeRecordSource(m_recordSource, regIndex, slot);
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    if (!pDoc || regIndex >= pDoc->GetRegCount())
        AfxThrowInvalidArgException();
    pChosenReg = pDoc->GetReg(regIndex);
    entry = m_chosenEntry;
    return m_chosenEntry != ENTRY_NONE;
}

// Picks one part of a formatted field value. The field's format field holds, for this entry, the
// name of a mask; the mask's text is looked up and parsed, and the mask extracts m_formatElement.
// If any link of that chain is missing, the text comes back unchanged.
CString CGizmoBoxItemElt_Data::ExtractFormatElement(const CString& text, CReg* pReg, int entry, UINT field,
                                                    LPCTSTR separator) const
{
    if (m_formatElement.IsEmpty() || !pReg || !IsFieldIdInRange(int(field)))
        return text;
    CFieldValHost& host = GetFieldValHost(pReg);
    const EField formatField = host.GetFormatField(static_cast<EField>(field));
    if (formatField == 0)
        return text;
    CString maskName, maskText;
    if (!host.GetEntFieldText(entry, formatField, maskName) || maskName.IsEmpty() ||
        !host.LookupTextFieldMask(formatField, maskName, maskText))
        return text;
    CTextFieldMask mask;
    if (!mask.FromString(maskText))
        return text;
    return mask.Apply(text, m_formatElement, separator);
}

CString CGizmoBoxItemElt_Data::PrepareText(const CGizmoCall& call, CReg* pReg, int entry, const CString& text)
{
    (void)call;
    CString s = text;
    // Comes first, so that the later steps also work on the values the field tokens bring in.
    // Without a register only this step is left out.
    if (pReg)
        s = pReg->ExpandFieldTokens(entry, s, nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP);
    // A record's underscore comes marked literal; merge-field texts turn every underscore into a
    // blank, as the field items do with the values they read.
    s = ReplaceChar(s, '\x01', '_');
    s = ReplaceChar(s, '_', ' ');
    s = ExpandBracketExpressions(s);
    // Values were escaped for the typesetter; these texts are drawn as they are, so the
    // braces a record holds come back unescaped.
    return ReplaceAll(s, "\\{", "{");
}

// ---- item references -----------------------------------------------------------------------

BOOL CGizmoBoxItemElt_Data::ExpandItemReferences(const CGizmoCall& call, const CString& text, CString& out)
{
    // Texts without a reference take a short way out. Otherwise out is written only at the end, so
    // a FALSE leaves it untouched.
    if (text.Find('?') < 0) {
        out = text;
        return TRUE;
    }
    CString result;
    const int n = text.GetLength();
    int i = 0;
    while (i < n) {
        const char c = text[i];
        if (c != '?') {
            result += c;
            ++i;
            continue;
        }
        ++i;
        bool special = false;
        if (i < n && text[i] == '$') {
            special = true;
            ++i;
        }
        // The name grows while it stays a valid Id.
        const int start = i;
        // Takes the longest possible name: "?Total2" refers to Total2, never to Total followed by
        // a 2. The first character is tested by a stricter or different rule, hence the second
        // argument.
        while (i < n && CGizmoBoxItem::IsItemIdChar(text[i], i == start))
            ++i;
        const CString name = text.Mid(start, i - start);
        if (special) {
            if (name.CompareNoCase("print") == 0) {
                result += (call.flags & GIZMO_PRINT) ? "1" : "0";
                continue;
            }
            if (name.CompareNoCase("display") == 0) {
                result += (call.flags & GIZMO_DISPLAY) ? "1" : "0";
                continue;
            }
        }
        CGizmoBoxItem* pItem = !special && call.pBox ? call.pBox->FindActiveItem(name) : nullptr;
        // A question mark that names no active item is ordinary text and is kept together with the
        // name.
        if (!pItem) {
            result += '?';
            result += name;
            continue;
        }
        // While values are being resolved or a remember key is built, only finished values may be
        // used. FALSE tells the caller that a referenced item is not resolved yet.
        if (call.flags & (GIZMO_RESOLVE | GIZMO_REMEMBER_KEY)) {
            if (!pItem->m_resolved)
                return FALSE;
            result += pItem->m_valueText;
            continue;
        }
        int state = 2;
        CString value;
        // The extra flag goes into a copy, so the caller's call keeps its flags for the references
        // that follow.
        CGizmoCall quoted = call;
        quoted.flags |= GIZMO_REFERENCE;
        pItem->GetValueText(call.pBox, quoted, state, value);
        // A flag item contributes its state as 1 or 0, the same form as ?$print and ?$display;
        // others contribute their text.
        if (pItem->m_renditionKind == GIZMOREN_FLAG)
            result += state != 0 ? "1" : "0";
        else
            result += value;
    }
    out = result;
    return TRUE;
}

// ---- remembered answers --------------------------------------------------------------------

BOOL CGizmoBoxItemElt_Data::RememberAnswer(const CGizmoCall& call, int mode, LPCTSTR type, CString& text) const
{
    // The key consists of type, scope and item Id. A date item Due on form Letter uses
    // "gizmo_date_unshared_Letter_Due", or "gizmo_date_shared_Due" when shared between forms.
    // Changing this pattern cuts off answers already stored.
    CString key = "gizmo_";
    key += (type && *type) ? type : "text";
    if (m_flags & GIZMOOPT_SHARE)
        key += "_shared_";
    else
        key += "_unshared_" + call.formName + "_";
    key += call.id;
    // Keeps a separate answer per value of the key text: if it expands to Smith, "_Smith" is
    // appended. When it refers to an item that is not resolved yet, nothing is read or stored.
    if (m_flags & GIZMOOPT_REMEMBER_BY_KEY) {
        CGizmoCall keyCall = call;
        keyCall.flags |= GIZMO_REMEMBER_KEY;
        CString expanded;
        if (!ExpandItemReferences(keyCall, m_rememberKey, expanded))
            return FALSE;
        if (call.pReg)
            expanded = call.pReg->ExpandFieldTokens(call.entry, expanded);
        key += "_" + ExpandBracketExpressions(expanded);
    }
    CRegDoc* pDoc = call.pReg ? call.pReg->GetDoc() : nullptr;
    if (!call.pReg || !pDoc)
        return FALSE;
    // Global answers go into the document's named strings, others into the settings of the call's
    // register.
    CMapStringToString& store = (m_flags & GIZMOOPT_GLOBAL) ? static_cast<CMapStringToString&>(pDoc->GetNamedStrings())
                                                            : static_cast<CMapStringToString&>(call.pReg->m_settings);
    CString held;
    const BOOL found = store.Lookup(key, held);
    // Mode 0 reads and leaves text alone when nothing is stored, so a caller's default survives.
    // An answer stored as empty counts as found.
    if (mode == 0) {
        if (found)
            text = held;
        return found;
    }
    // Comparing first keeps an unchanged answer from marking the document as modified.
    if (!found || held != text) {
        store.SetAt(key, text);
        pDoc->SetModifiedFlag(TRUE);
    }
    return TRUE;
}

BOOL CGizmoBoxItemElt_Data::RememberIntAnswer(const CGizmoCall& call, int mode, int& value, LPCTSTR type) const
{
    CString text;
    if (mode == 1) {
        // No count is stored as an empty text, which replaces an earlier number instead of leaving
        // it in place.
        if (value != GIZMO_NO_COUNT)
            text = IntToStr(value);
        return RememberAnswer(call, 1, type, text);
    }
    if (!RememberAnswer(call, 0, type, text))
        return FALSE;
    int v = 0;
    // Stored text that is not a number or exceeds the limit reads as no count, yet the result is
    // TRUE because an answer was found.
    value = (StrToInt(text, v) && v >= -GIZMO_COUNT_LIMIT && v <= GIZMO_COUNT_LIMIT) ? v : GIZMO_NO_COUNT;
    return TRUE;
}

// An unset amount is stored as empty text and read back as unset. Writing and reading use the same
// fixed patterns, which must stay in step.
BOOL CGizmoBoxItemElt_Data::RememberCurrencyAnswer(const CGizmoCall& call, int mode, CCurrencyAmount& value) const
{
    CString text;
    if (mode == 1) {
        if (value.IsSet())
            text = FormatCurrencyAmount(value, "X.Y", "-X.Y");
        return RememberAnswer(call, 1, "currency", text);
    }
    if (!RememberAnswer(call, 0, "currency", text))
        return FALSE;
    CCurrencyAmount read;
    if (text.IsEmpty() || !ParseCurrencyAmount(read, text, "X.Y", "-X.Y"))
        read = CCurrencyAmount();
    else
        read.m_dwPresent = 1;
    value = read;
    return TRUE;
}

// Follows the same scheme as the amounts: an empty date is stored as empty text, and text that
// does not parse yields an empty date with TRUE.
BOOL CGizmoBoxItemElt_Data::RememberDateAnswer(const CGizmoCall& call, int mode, CDateYMD& value) const
{
    CString text;
    if (mode == 1) {
        if (!value.IsEmpty())
            text = value.Format("dd/mm/yyyy");
        return RememberAnswer(call, 1, "date", text);
    }
    if (!RememberAnswer(call, 0, "date", text))
        return FALSE;
    CDateYMD read;
    if (text.IsEmpty() || !read.SetFromText(text, "dd/mm/yyyy"))
        read.SetEmpty();
    value = read;
    return TRUE;
}

// ---- the record question -------------------------------------------------------------------

BOOL CGizmoBoxItemElt_Data::AddRecordQuestion(const CGizmoCall& call)
{
    // Having nothing to ask counts as success.
    if (!AsksForRecord() || !call.pTarget || !(call.flags & GIZMO_RECORDS))
        return TRUE;
    DWORD flags = GetQuestionFlags() | 0x8000;
    // Flag 0x2 comes from option 0x10. Without it 0x8 is forced on, even when its own option 0x20
    // is off.
    if (!(flags & 0x2))
        flags |= 0x8;
    if (m_flags & GIZMOOPT_MAY_BE_EMPTY)
        flags |= 0x4;
    if (m_flags & GIZMOOPT_WIDE)
        flags |= 0x1000;
    if (m_flags & GIZMOOPT_NARROW)
        flags |= 0x1000000;
    flags |= 0x2000000;
    int remembered = ENTRY_NONE;
    if (m_flags & GIZMOOPT_REMEMBER)
        RememberIntAnswer(call, 0, remembered, "ENTNO");
    // Valid entries run from 0 to ENTRY_NONE; anything else, such as the marker for no count,
    // becomes ENTRY_NONE.
    if (remembered < 0 || remembered > ENTRY_NONE)
        remembered = ENTRY_NONE;
    int regIndex = 0, slot = 0;
    DecodeRecordSource(m_recordSource, regIndex, slot);
    CRegDoc* pDoc = call.pReg ? call.pReg->GetDoc() : nullptr;
    // A record kind the document does not hold is left out.
    if (!pDoc || regIndex >= pDoc->GetRegCount())
        return TRUE;
    CReg* pChoiceReg = pDoc->GetReg(regIndex);
    // An entry number only has meaning within its own register, so the current entry is suggested
    // only when the choice is made from that same register.
    const int suggested = pChoiceReg == call.pReg ? call.entry : ENTRY_NONE;
    m_recordQuestionIndex = call.pTarget->AddRecordItem(PrepareText(call, call.pReg, call.entry, m_prompt),
                                                        PrepareText(call, call.pReg, call.entry, m_popupHelp), flags,
                                                        PrepareText(call, call.pReg, call.entry, m_groupName),
                                                        remembered, suggested, pChoiceReg, slot, m_listBy);
    // Drops the choice of an earlier run; until TakeRecordAnswer, GetChosenRecord reports that
    // there is none.
    m_chosenEntry = ENTRY_NONE;
    return TRUE;
}

// Relies on the index that AddRecordQuestion stored; a negative one means no question was put, and
// nothing changes.
BOOL CGizmoBoxItemElt_Data::TakeRecordAnswer(const CGizmoCall& call)
{
    if (!AsksForRecord() || !call.pTarget || !(call.flags & GIZMO_RECORDS) || m_recordQuestionIndex < 0)
        return TRUE;
    int entry = call.pTarget->GetItemIntValue(m_recordQuestionIndex);
    if (entry < 0 || entry > ENTRY_NONE)
        entry = ENTRY_NONE;
    // Set before the answer is remembered, so the choice holds even when storing fails, for
    // instance because the remember key refers to an unresolved item.
    m_chosenEntry = entry;
    if (m_flags & GIZMOOPT_REMEMBER)
        return RememberIntAnswer(call, 1, entry, "ENTNO");
    return TRUE;
}
