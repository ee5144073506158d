/*
 * Turns the decoded values of one source record at a time into a new record, an update of an
 * existing one, or a question to the user. Decoding fills two parallel arrays, the values and the
 * link each belongs to, and ProcessRecord then matches, resolves the links, writes, checks and
 * stores from them. Targets of links within the main register that do not exist yet, and linked
 * values that are no keys, are queued for after the pass instead of being written. Lookups ask a
 * key index per register before the register's own index, so a record stored or deleted here must
 * be made known to it. A FALSE from ProcessRecord leaves the values in place, so that the record
 * can be edited and tried again.
 */
#include "exchange/import/ImportEngine.h"

#include "foundation/CharTables.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"
#include "exchange/import/ImportPedigreeWalk.h"
#include "exchange/text/ImportTextItem.h"

#include <algorithm>

// Without lookups from the caller the pointer goes to the engine's own m_noLookups, so m_pLookups
// is not null after construction.
CImportEngine::CImportEngine(CRegDoc& doc, int nMainReg, const CImportSettings& settings, CImportQuestions& questions,
                             CImportLookups* pLookups)
    : m_doc(doc), m_pMainReg(doc.GetReg(nMainReg)), m_nMainReg(nMainReg), m_settings(settings), m_questions(questions),
      m_pLookups(pLookups ? pLookups : &m_noLookups)
{
    // Much of the class dereferences m_pMainReg without a test, so a register number the document
    // does not know must end here.
    if (!m_pMainReg)
        AfxThrowInvalidArgException();
    // These arrays are indexed by register number and sized once, from the registers the document
    // has now.
    const size_t nRegs = static_cast<size_t>(doc.GetRegCount());
    m_createdLinkTargets.resize(nRegs);
    m_added.assign(nRegs, 0);
    m_updated.assign(nRegs, 0);
    m_linked.assign(nRegs, 0);
    m_addedEnts.resize(nRegs);
    m_updatedEnts.resize(nRegs);
    m_keptEnts.resize(nRegs);
    m_keptOtherwiseEnts.resize(nRegs);
    // One flat table with a row of nCountedFields per register: register 2, field 5 is at 2 *
    // nCountedFields + 5. Its size comes from the two constants and not from the document, which
    // is why CountField and GetFieldCounter test the range.
    m_fieldCounters.assign(static_cast<size_t>(nCountedRegs * nCountedFields), 0);
}

// Defined here, where CImportPedigreeWalk is a complete type, as deleting the walk made by Walk()
// requires.
CImportEngine::~CImportEngine() = default;

// ---- The import record ---------------------------------------------------------------------

void CImportEngine::ResetRecord()
{
    // Entry i of m_linkFields describes entry i of m_values, so the two are cleared together.
    // Answers that outlast a record, such as m_clashChoice, m_ambiguityAnswer and m_linkMemory,
    // stay as they are.
    m_values.clear();
    m_linkFields.clear();
    m_nMatchedEnt = ENTRY_NONE;
    m_pendingTitle.clear();
}

// Takes over the value. A null pointer is ignored, but a value that is itself null is kept: it
// says that the source has the field and gives nothing for it, which the required-field check and
// WriteValue treat differently from a field that is absent.
void CImportEngine::AddImportValue(std::unique_ptr<CFieldVal> pValue, EField linkField)
{
    if (!pValue)
        return;
    // Folding happens before the value is stored in the record, so matching, display and writing
    // all work with the same text. Values that are not text pass unchanged.
    if (m_settings.m_bRemoveDiacritics && !pValue->IsNull())
        if (auto* pText = dynamic_cast<CTextFieldVal*>(pValue.get()))
            pText->SetText(FoldAccents(pText->m_strText, FALSE));
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i]->GetField() != pValue->GetField())
            continue;
        if (m_linkFields[i] == linkField) {
            m_values[i] = std::move(pValue);
            return;
        }
        break;
    }
    m_values.push_back(std::move(pValue));
    m_linkFields.push_back(linkField);
}

namespace {
// A sex the field's own words do not name, read as the sex column reads it: the terms' words and
// letters, Male and Female, M and F.
std::unique_ptr<CFieldVal> ReadAsSex(const CFieldVal& prototype, const CString& text, const CSexNames& names)
{
    // The field must be a sex field and also be held as a BOOL, since the result is built as one.
    // A null result means the text was not recognised, and the caller goes on to treat it as
    // undecodable.
    BOOL bMale = FALSE;
    if (!IsSexField(prototype.GetField()) || !dynamic_cast<const CBOOLFieldVal*>(&prototype) ||
        !names.ReadText(text, bMale))
        return nullptr;
    auto pSex = std::make_unique<CBOOLFieldVal>(prototype.GetField());
    pSex->SetBOOL(bMale);
    return pSex;
}
}  // namespace

// Tries the combined decoding, then the field's own reading, then the words for a sex, and keeps
// the first that succeeds. FALSE comes back only when the user cancels, with bCancel set; a text
// that cannot be read otherwise still returns TRUE and leaves a null value in the record.
BOOL CImportEngine::DecodeColumnValue(const CImportTextItem& column, const CString& textIn, BOOL& bCancel,
                                      const CImportValuePlace& place)
{
    // The program's texts end their lines with CR LF, whatever line ends the source gave a value
    // (the text export writes a line break inside a quoted value as LF).
    const BOOL bLineFeeds = textIn.Find('\n') >= 0;
    const CString converted = bLineFeeds ? ConvertLFToCRLF(textIn) : CString();
    // Both alternatives are const CString objects that live to the end of the method, so the
    // reference binds to one of them without a copy.
    const CString& text = bLineFeeds ? converted : textIn;
    bCancel = FALSE;
    if (column.IsIgnore() || !column.m_pPrototype)
        return TRUE;
    // For a link column, m_field names the link in the main register while the prototype is a
    // field of the register the link leads to. The value must therefore be decoded against the
    // target register and stored together with the link it came through.
    const BOOL bLink = IsLinkField(*m_pMainReg, column.m_field);
    const EField linkField = bLink ? column.m_field : FIELD_NONE;
    CReg* pReg = bLink ? GetLinkTarget(*m_pMainReg, column.m_field) : m_pMainReg;
    if (!pReg)
        return TRUE;
    const CFieldVal& prototype = *column.m_pPrototype;
    std::vector<std::unique_ptr<CFieldVal>> out;
    BOOL bDecoded = DecodeCombined(prototype, *pReg, text, column.m_strParams, out);
    if (!bDecoded) {
        CFieldValArray values;
        bDecoded = prototype.ImportFromText(this, text, column.m_strParams, values) > 0;
        // The values are taken over as they are, not copied.
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            if (values[i])
                out.emplace_back(values[i]);
        // The objects belong to the unique_ptrs in out from here on, so the array must not keep
        // pointers to them.
        values.RemoveAll();
        if (!bDecoded)
            if (auto pSex = ReadAsSex(prototype, text, SexNames())) {
                // Drops whatever the failed reading may have left, so that the sex is the column's
                // one value.
                out.clear();
                out.push_back(std::move(pSex));
                bDecoded = TRUE;
            }
        // A text that gives the field nothing (a number too large for it) is not held either; a
        // flag's words and a text may mean "not set" as they stand.
        if (bDecoded && !text.IsEmpty() &&
            std::all_of(out.begin(), out.end(), [](const auto& v) { return v->IsNull(); }) &&
            !dynamic_cast<const CBOOLFieldVal*>(&prototype) && !dynamic_cast<const CTextFieldVal*>(&prototype))
            bDecoded = FALSE;
    }
    // This also covers a non-empty text for which the field's own reading reported success but
    // delivered no value: all_of is true for an empty list, so the test above turns that into a
    // failure too, except for flags and texts.
    if (!bDecoded) {
        BOOL bReport = TRUE;
        // In an automatic run, or once the user has chosen to ignore all such errors, the failure
        // goes straight to the report without a question.
        if (!m_bAutomaticMode && !m_bIgnoreAllDecodeErrors) {
            CString message;
            message.Format("Unable to decode %s field from '%s'.\n\nNOTE: if this is a failure to decode a date field, "
                           "you probably need to adjust the date import format. Select 'Cancel the import entirely', "
                           "then adjust the import date format.",
                           ImportFieldLabel(*m_pMainReg, linkField, prototype.GetField()).GetString(),
                           text.GetString());
            // The answer is a number: 0 cancels the import, 1 or a negative number stops at this
            // record, 2 goes on, and 3 goes on and asks no more. The last two have that effect
            // only while the run is going.
            const int choice = m_questions.AskDecodeError(message, m_bRunning);
            if (choice == 0) {
                bCancel = TRUE;
                return FALSE;
            }
            if (choice == 3 && m_bRunning)
                m_bIgnoreAllDecodeErrors = TRUE;
            // With answer 2 during a run this test fails, so the value is reported and the run
            // continues. The same answer while stepping (m_bRunning FALSE) passes it: the user has
            // the record in view, and no report line is made.
            if (choice == 1 || choice < 0 || ((choice == 2 || choice == 3) && !m_bRunning)) {
                // The user looks at the record, and sees the field that could not be read.
                m_bRunning = FALSE;
                m_bAutomaticMode = FALSE;
                bReport = FALSE;
            }
        }
        if (bReport)
            ReportValueLeftOut(linkField, prototype.GetField(), text, place);
        // The field is kept as not given, so that the record shows what could not be read.
        std::unique_ptr<CFieldVal> pBlank(prototype.Clone());
        // The clone may carry a value of the prototype, so it is set to null explicitly. The null
        // entry makes the field count as not given instead of missing, and under Insert or
        // Overwrite it clears what the record holds.
        pBlank->SetNull();
        out.clear();
        out.push_back(std::move(pBlank));
    }
    // One column can give several values, and they all go in under the same link.
    for (auto& v : out)
        AddImportValue(std::move(v), linkField);
    return TRUE;
}

// The place goes into the report in two ways: strWhere becomes part of the text when it is not
// empty, while the line number is handed to the handler separately, with the record number.
// Without a handler nothing is built.
void CImportEngine::ReportValueLeftOut(EField linkField, EField field, const CString& text,
                                       const CImportValuePlace& place)
{
    if (!m_onValueLeftOut)
        return;
    CString message;
    const CString label = ImportFieldLabel(*m_pMainReg, linkField, field);
    if (place.strWhere.IsEmpty())
        message.Format("The %s field cannot hold \"%s\"; it was left out.", label.GetString(), text.GetString());
    else
        message.Format("The %s field cannot hold \"%s\" (%s); it was left out.", label.GetString(), text.GetString(),
                       place.strWhere.GetString());
    m_onValueLeftOut(message, m_nRecordNumber, place.nLine);
}

// Reads the text as the same field that value i holds, in the register it belongs to. No column
// parameters are passed, so a format set for the column does not apply here. On failure the value
// stays as it was.
BOOL CImportEngine::EditValueText(int i, const CString& text)
{
    if (i < 0 || i >= GetValueCount())
        return FALSE;
    const EField link = m_linkFields[static_cast<size_t>(i)];
    CReg* pReg = link ? GetLinkTarget(*m_pMainReg, link) : m_pMainReg;
    if (!pReg)
        return FALSE;
    // A fresh value does the reading, so the present one is untouched until the text has proved
    // readable.
    std::unique_ptr<CFieldVal> pKind(pReg->GetConfig()->NewFieldVal(m_values[static_cast<size_t>(i)]->GetField()));
    if (!pKind)
        return FALSE;
    CFieldValArray values;
    if (pKind->ImportFromText(this, text, CString(), values) < 1 || !values[0])
        return FALSE;
    // A copy of the first value is kept, since the array still holds its own objects; further
    // values that the text may have given are not used. The link at position i stays valid because
    // the field is the same.
    m_values[static_cast<size_t>(i)].reset(values[0]->Clone());
    return TRUE;
}

// Replaces a value with another of the same field only, so the link stored at the same position
// still applies. With a bad index, a null pointer or another field nothing changes, and the value
// passed in is destroyed with the parameter.
void CImportEngine::ReplaceValue(int i, std::unique_ptr<CFieldVal> pValue)
{
    if (i >= 0 && i < GetValueCount() && pValue && pValue->GetField() == m_values[static_cast<size_t>(i)]->GetField())
        m_values[static_cast<size_t>(i)] = std::move(pValue);
}

namespace {
// A null or absent value still gives the label and the tab, so an empty field keeps its line in
// the list.
CString ValueLine(const CString& label, const CFieldVal* pValue, CReg* pReg)
{
    return label + ":\t" + (pValue && !pValue->IsNull() ? pValue->GetText(pReg) : CString());
}
}  // namespace

void CImportEngine::GetImportLines(CStringArray& lines) const
{
    lines.RemoveAll();
    // Each value gets one line in the same order, so the index of a line is also the index that
    // EditValueText and ReplaceValue take.
    for (size_t i = 0; i < m_values.size(); ++i) {
        const EField link = m_linkFields[i];
        const EField field = m_values[i]->GetField();
        CReg* pReg = link ? GetLinkTarget(*m_pMainReg, link) : m_pMainReg;
        CString label = link ? m_pMainReg->GetFieldLongLabel(link) + ", " : CString();
        label += pReg ? pReg->GetFieldLongLabel(field) : CString();
        lines.Add(ValueLine(label, m_values[i].get(), pReg));
    }
}

// Shows what the matched record holds in the fields the import gives. It depends on m_nMatchedEnt,
// so FindMatchForDisplay or ProcessRecord must have run for this record; without a match the list
// comes back empty.
void CImportEngine::GetExistingLines(CStringArray& lines) const
{
    lines.RemoveAll();
    if (m_nMatchedEnt == ENTRY_NONE || !m_pMainReg->IsEntAllocated(m_nMatchedEnt))
        return;
    for (size_t i = 0; i < m_values.size(); ++i) {
        const EField link = m_linkFields[i];
        const EField field = m_values[i]->GetField();
        CReg* pReg = m_pMainReg;
        int entry = m_nMatchedEnt;
        CString label;
        if (link) {
            pReg = GetLinkTarget(*m_pMainReg, link);
            label = m_pMainReg->GetFieldLongLabel(link) + ", ";
            const CEnt* pEnt = m_pMainReg->GetEnt(m_nMatchedEnt);
            const CRefFieldVal* pLink = pEnt ? CReg::PeekSetLink(*pEnt, link) : nullptr;
            // For a linked value the lookup moves from the matched record to the record its link
            // points to. If record 12 is matched and its link leads to 40, the value is read from
            // 40 in the target register; an unset link gives a line without a value.
            entry = pLink ? pLink->GetEntryNo() : ENTRY_NONE;
        }
        if (!pReg)
            continue;
        label += pReg->GetFieldLongLabel(field);
        std::unique_ptr<CFieldVal> pValue;
        if (entry != ENTRY_NONE && pReg->IsEntAllocated(entry))
            pValue = pReg->GetEntFieldVal(entry, field);
        lines.Add(ValueLine(label, pValue.get(), pReg));
    }
}

// ---- Matching --------------------------------------------------------------------------------

CString CImportEngine::RegName(const CReg& reg, BOOL bPlural) const
{
    const CEntConfig* c = reg.GetConfig();
    return c ? ExpandTerms(bPlural ? c->m_strPluralName : c->m_strSingularName) : CString();
}

// Collects search conditions from the non-null import values that belong to linkField and are
// unique keys of reg. FALSE means there is nothing to search by. The key text starts with the
// register's name: for a register called Animal and keys whose canonical texts are A1 and 7 it is
// Animal:A1:7, and ResolveLink remembers answers under it.
BOOL CImportEngine::BuildMatch(CEntMatchData& match, const CReg& reg, EField linkField, CString* pKeyText) const
{
    const CFieldArray& keys = GetUniqueKeyFields(reg);
    if (pKeyText)
        *pKeyText = RegName(reg, FALSE);
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_linkFields[i] != linkField || m_values[i]->IsNull() || !keys.Contains(m_values[i]->GetField()))
            continue;
        m_values[i]->AddMatchDataForValue(match.m_conditions, const_cast<CReg*>(&reg));
        if (pKeyText)
            *pKeyText += ":" + m_values[i]->GetCanonicalText();
    }
    return match.GetConditionCount() > 0;
}

// Tells an identical record from one that is only similar. Keys the import gives are not compared,
// since the caller has already matched on them; the others must be empty in the record. With keys
// A and B and an import that gives A alone, a match whose B is empty is identical, and one whose B
// is filled is not.
BOOL CImportEngine::IsIdenticalOnMissingKeys(const CReg& reg, int nEntry, EField linkField) const
{
    const CFieldArray& keys = GetUniqueKeyFields(reg);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        BOOL bGiven = FALSE;
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_linkFields[i] == linkField && m_values[i]->GetField() == keys[k] && !m_values[i]->IsNull())
                bGiven = TRUE;
        if (bGiven)
            continue;
        std::unique_ptr<CFieldVal> pValue = reg.GetEntFieldVal(nEntry, keys[k]);
        if (pValue && !pValue->IsNull())
            return FALSE;
    }
    return TRUE;
}

// ENTRY_NONE has two meanings here, told apart by bStop: FALSE means the record is to be inserted
// as new, TRUE means the user wants to look at it first. Callers must test bStop before using the
// result.
int CImportEngine::FindMainMatch(BOOL& bStop)
{
    bStop = FALSE;
    CReg& reg = *m_pMainReg;
    CRegIndex* pIndex = KeyIndexOf(reg).GetUniqueIndex();
    CEntMatchData match;
    // Without a unique index, or with no key value in the import, nothing can be matched and the
    // record counts as new.
    if (!pIndex || !BuildMatch(match, reg, FIELD_NONE, nullptr))
        return ENTRY_NONE;
    int pos = -1;
    BOOL bMore = FALSE;
    const int first = FindFirstMatch(reg, *pIndex, match, m_settings.m_bPromptToResolveAmbiguities, pos, bMore);
    // Without the ambiguity prompt the first hit is the match, however many there are.
    if (first == ENTRY_NONE || !m_settings.m_bPromptToResolveAmbiguities)
        return first;
    const CString one = RegName(reg, FALSE);
    if (!bMore) {
        if (IsIdenticalOnMissingKeys(reg, first, FIELD_NONE))
            return first;
        // Only the two "to all" answers are ever stored here, so a plain Yes or No settles this
        // record and the next similar one is asked about again.
        EImportAnswer answer = m_ambiguityAnswer;
        if (answer != EImportAnswer::YesToAll && answer != EImportAnswer::NoToAll) {
            const CString name = reg.GetEntName(first);
            CString message;
            message.Format("There is an existing %s - '%s' - that is similar, but not identical, to the current import "
                           "record. Do you want to:\n\n1. Update the existing %s '%s'. If so click 'Yes'.\n2. Insert a "
                           "new %s. If so click 'No'.\n\n(to do neither of these, click 'Cancel' and then you can "
                           "examine the import record to decide what to do).",
                           one.GetString(), name.GetString(), one.GetString(), name.GetString(), one.GetString());
            answer = m_questions.AskNearMatch(message);
            if (answer == EImportAnswer::YesToAll || answer == EImportAnswer::NoToAll)
                m_ambiguityAnswer = answer;
        }
        if (answer == EImportAnswer::Yes || answer == EImportAnswer::YesToAll)
            return first;
        if (answer == EImportAnswer::No || answer == EImportAnswer::NoToAll)
            return ENTRY_NONE;
        // What remains is a cancelled question: the record is neither updated nor inserted.
        bStop = TRUE;
        return ENTRY_NONE;
    }
    // Among several matches, the first in index order that is identical is taken without a
    // question. The position is usable as a start because bMore is set only after a search of the
    // index itself, which also sets pos.
    for (int p = pos; p >= 0; p = pIndex->FindMatch(match, p + 1, ENTRY_NONE))
        if (IsIdenticalOnMissingKeys(reg, pIndex->GetEntryAt(p), FIELD_NONE))
            return pIndex->GetEntryAt(p);
    CString message;
    message.Format("There is more than one %s that matches the import record. Please select the %s that you wish to "
                   "update.\n\nNOTE: If, instead, this to be a new %s, click Cancel to close this window and then use "
                   "the Edit Field... button to amend the data so it does not match any existing record.",
                   one.GetString(), one.GetString(), one.GetString());
    const int chosen = m_questions.SelectRecord(reg, *pIndex, first, ENTRY_NONE, "Resolve Ambiguity", message);
    if (chosen == ENTRY_NONE || !reg.IsEntAllocated(chosen))
        bStop = TRUE;
    return bStop ? ENTRY_NONE : chosen;
}

// Finds the match without asking anything: the first hit counts, even where ProcessRecord would
// put a question. The result serves the display, as ProcessRecord resets it and searches anew.
void CImportEngine::FindMatchForDisplay()
{
    m_nMatchedEnt = ENTRY_NONE;
    CRegIndex* pIndex = KeyIndexOf(*m_pMainReg).GetUniqueIndex();
    CEntMatchData match;
    if (!pIndex || !BuildMatch(match, *m_pMainReg, FIELD_NONE, nullptr))
        return;
    int pos = -1;
    BOOL bMore = FALSE;
    m_nMatchedEnt = FindFirstMatch(*m_pMainReg, *pIndex, match, FALSE, pos, bMore);
}

// Decides where one link is to point without writing any record: NoData, Insert for a target yet
// to be made, or Overwrite, which here means linking to the existing record nEntry and not
// changing that record. The main record's action and match must be settled first, as both are
// used. FALSE comes with nStop set to 1 and ends the work on the record.
BOOL CImportEngine::ResolveLink(CLinkResolution& link, EImportResolve action, int& nStop)
{
    nStop = 0;
    link.pTarget = GetLinkTarget(*m_pMainReg, link.linkField);
    link.resolve = EImportResolve::NoData;
    link.nEntry = ENTRY_NONE;
    if (!link.pTarget)
        return TRUE;
    CReg& target = *link.pTarget;
    // Links are found by the target's unique keys: every kind names its records uniquely there.
    link.pIndex = KeyIndexOf(target).GetUniqueIndex();
    CEntMatchData match;
    // The key text names a remembered answer, which only the ambiguity questions give.
    const BOOL bPrompt = m_settings.m_bPromptToResolveAmbiguities;
    CString key;
    BuildMatch(match, target, link.linkField, bPrompt ? &key : nullptr);
    // The matched record's own link completes key data the import gives only in part; an
    // import that gives none for the link leaves it to be cleared or kept by the action.
    if (action != EImportResolve::Insert && m_nMatchedEnt != ENTRY_NONE && match.GetConditionCount() > 0) {
        const CEnt* pMatched = m_pMainReg->GetEnt(m_nMatchedEnt);
        const CRefFieldVal* pLink = pMatched ? CReg::PeekSetLink(*pMatched, link.linkField) : nullptr;
        const int x = pLink ? pLink->GetEntryNo() : ENTRY_NONE;
        if (x != ENTRY_NONE && target.IsEntAllocated(x)) {
            // Suppose the target's keys are A and B, the import gives only A, and the matched
            // record links to 40, whose B is 7. The condition B = 7 is added, so the search
            // prefers 40 to another record with the same A. Keys the import gives itself are left
            // alone, so the source can still name a different target.
            const CFieldArray& keys = GetUniqueKeyFields(target);
            for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
                BOOL bHas = FALSE;
                for (int c = 0; c < match.GetConditionCount(); ++c)
                    if (match.GetCondition(c).m_field == keys[k])
                        bHas = TRUE;
                std::unique_ptr<CFieldVal> pValue = target.GetEntFieldVal(x, keys[k]);
                if (bHas || !pValue || pValue->IsNull())
                    continue;
                pValue->AddMatchDataForValue(match.m_conditions, &target);
                // The remembered answer must stand for the completed conditions, so the added keys
                // become part of its name too.
                if (bPrompt)
                    key += ":" + pValue->GetCanonicalText();
            }
        }
    }
    // No key names a target, so the link stays at NoData and WriteLinks clears or keeps it
    // according to the action.
    if (match.GetConditionCount() == 0)
        return TRUE;
    // A new target is promised only if the import can fill its required fields. The check shows
    // its own message, so here the stop is just passed on.
    auto insert = [&]() -> BOOL {
        if (!CheckRequiredImportFields(link.linkField, CFieldArray())) {
            nStop = 1;
            return FALSE;
        }
        link.resolve = EImportResolve::Insert;
        return TRUE;
    };
    int pos = -1;
    BOOL bMore = FALSE;
    const int first =
        link.pIndex ? FindFirstMatch(target, *link.pIndex, match, m_settings.m_bPromptToResolveAmbiguities, pos, bMore)
                    : ENTRY_NONE;
    if (first == ENTRY_NONE)
        return insert();
    auto overwrite = [&](int x) {
        link.resolve = EImportResolve::Overwrite;
        link.nEntry = x;
        return TRUE;
    };
    if (!m_settings.m_bPromptToResolveAmbiguities)
        return overwrite(first);
    // The texts of the questions, made only when one may be asked.
    const CString one = RegName(target, FALSE);
    const CString linkLabel = m_pMainReg->GetFieldLongLabel(link.linkField);
    if (!bMore) {
        // An identical record is linked before the remembered answers are looked at, so those
        // apply only to matches that would otherwise need a question.
        if (IsIdenticalOnMissingKeys(target, first, link.linkField))
            return overwrite(first);
        if (m_linkMemory.count(key))
            return overwrite(m_linkMemory[key]);
        const CString name = target.GetEntName(first);
        CString message;
        message.Format("There is an existing %s - '%s' - that is similar, but not identical, to the %s data in this "
                       "import record. Do you want to:\n\n1. Link to the existing record '%s'. If so click 'Yes'.\n2. "
                       "Create a new %s for this link. If so click 'No'.\n\n\nNOTE: to do neither of these, click "
                       "'Cancel' and then you can examine the import record to decide what to do.",
                       one.GetString(), name.GetString(), linkLabel.GetString(), name.GetString(),
                       linkLabel.GetString());
        const EImportAnswer answer = m_questions.AskAmbiguousLink(message);
        // Unlike for the main record, a "to all" answer counts as a plain one here. Whether it
        // holds for later records is a separate question, and it is remembered for this key text
        // alone.
        if (answer == EImportAnswer::Yes || answer == EImportAnswer::YesToAll) {
            if (m_questions.AskRememberLink())
                m_linkMemory[key] = first;
            return overwrite(first);
        }
        if (answer == EImportAnswer::No || answer == EImportAnswer::NoToAll)
            return insert();
        nStop = 1;
        return FALSE;
    }
    // As for the main record, the first identical match wins without a question; here it also
    // comes before a remembered choice.
    for (int p = pos; p >= 0; p = link.pIndex->FindMatch(match, p + 1, ENTRY_NONE))
        if (IsIdenticalOnMissingKeys(target, link.pIndex->GetEntryAt(p), link.linkField))
            return overwrite(link.pIndex->GetEntryAt(p));
    if (m_linkMemory.count(key))
        return overwrite(m_linkMemory[key]);
    CString message;
    message.Format(
        "There is more than one %s that matches the %s data in the import record. Please select the %s that "
        "you wish to use for this link.\n\nNOTE: If, instead, this a reference to a new record, click Cancel "
        "to close this window and then use the Edit Field... button to amend the %s data so it does not "
        "match any known record.",
        one.GetString(), linkLabel.GetString(), one.GetString(), one.GetString());
    // For a link within the main register, the matched record is handed over as the one to
    // exclude, since a record cannot be its own target. Entry numbers of another register mean
    // other records, so nothing is excluded there.
    const int exclude = &target == m_pMainReg ? m_nMatchedEnt : ENTRY_NONE;
    const int chosen =
        m_questions.SelectRecord(target, *link.pIndex, first, exclude, "Resolve Ambiguous Link", message);
    if (chosen == ENTRY_NONE || !target.IsEntAllocated(chosen)) {
        nStop = 1;
        return FALSE;
    }
    if (m_questions.AskRememberLink())
        m_linkMemory[key] = chosen;
    return overwrite(chosen);
}

// ---- Writing ---------------------------------------------------------------------------------

CImportKeyIndex& CImportEngine::KeyIndexOf(CReg& reg)
{
    // The reference is to the slot in the container, so the index built on first use stays there
    // for later calls. From then on it must be told of changes, which AddRecord, StoreRecord and
    // DeleteRecord do.
    std::unique_ptr<CImportKeyIndex>& p = m_keyIndexes[reg.GetRegNo()];
    if (!p)
        p = std::make_unique<CImportKeyIndex>(reg);
    return *p;
}

// Returns the first matching entry. When the key index settles the question, nPos stays -1 and
// bMore stays FALSE, so callers treat the hit as the only one. The second search that fills bMore
// is made only on request.
int CImportEngine::FindFirstMatch(CReg& reg, CRegIndex& index, const CEntMatchData& match, BOOL bWantMore, int& nPos,
                                  BOOL& bMore)
{
    nPos = -1;
    bMore = FALSE;
    int nEntry = ENTRY_NONE;
    // The key index answers for the register's "d-uniq" index only.
    if (&index == KeyIndexOf(reg).GetUniqueIndex()) {
        // Any answer but keyAskIndex is final, including one that leaves nEntry at ENTRY_NONE;
        // only keyAskIndex leads on to the search of the register's index.
        const CImportKeyIndex::EAnswer answer = KeyIndexOf(reg).Find(match, nEntry);
        if (answer != CImportKeyIndex::keyAskIndex)
            return nEntry;
    }
    nPos = index.FindMatch(match, 0, ENTRY_NONE);
    if (nPos < 0)
        return ENTRY_NONE;
    if (bWantMore)
        bMore = index.FindMatch(match, nPos + 1, ENTRY_NONE) >= 0;
    return index.GetEntryAt(nPos);
}

void CImportEngine::AddRecord(CReg& reg, CEnt* pEnt)
{
    // The number is read first, as pEnt is not used once the register has been given the record.
    // The key index is told after the record has been added.
    const int nEntry = pEnt->GetEntryNo();
    reg.AddNewEnt(pEnt);
    KeyIndexOf(reg).NoteStored(nEntry);
}

// Pass FALSE for bKeysMayChange only when no key field was written; otherwise the key index would
// go on answering from the old keys.
void CImportEngine::StoreRecord(CReg& reg, CEnt* pEnt, BOOL bKeysMayChange)
{
    const int nEntry = pEnt->GetEntryNo();
    reg.StoreEditedEnt(pEnt);
    if (bKeysMayChange)
        KeyIndexOf(reg).NoteStored(nEntry);
}

// Deletes the record and then tells the key index, so that later searches do not find an entry
// that is gone.
void CImportEngine::DeleteRecord(CReg& reg, int nEntry)
{
    reg.DeleteEntNo(nEntry);
    KeyIndexOf(reg).NoteDeleted(nEntry);
}

const CFieldArray& CImportEngine::PresetFieldsOf(CReg& reg, DWORD dwKind)
{
    // The lists are cached per register and kind, because a sample record has to be asked for
    // them. If the register has no sample record, an empty list is cached and no field counts as
    // preset.
    const std::pair<int, DWORD> key(reg.GetRegNo(), dwKind);
    auto found = m_presets.find(key);
    if (found == m_presets.end()) {
        CFieldArray fields;
        if (CEnt* pSample = reg.GetSampleEnt())
            pSample->GetPresetFields(dwKind, fields);
        found = m_presets.emplace(key, std::move(fields)).first;
    }
    return found->second;
}

BOOL CImportEngine::CheckRequiredImportFields(EField linkField, const CFieldArray& exempt)
{
    CReg* pReg = linkField ? GetLinkTarget(*m_pMainReg, linkField) : m_pMainReg;
    if (!pReg)
        return TRUE;
    // What a new record fills by itself, as the link makes it (a breeder's role, a sire's sex).
    const CFieldArray& presets = PresetFieldsOf(*pReg, linkField ? GetLinkNewRecordKind(*m_pMainReg, linkField) : 0);
    // Two failures are kept apart: missing means the import has no value for the field at all,
    // notGiven means it has one that is null. The first value found for the field decides.
    CFieldArray missing, notGiven;
    const CFieldArray& required = GetRequiredFields(*pReg);
    for (INT_PTR k = 0; k < required.GetSize(); ++k) {
        const EField f = required[k];
        if (presets.Contains(f) || exempt.Contains(f))
            continue;
        const CFieldVal* pFirst = nullptr;
        for (size_t i = 0; i < m_values.size() && !pFirst; ++i)
            if (m_linkFields[i] == linkField && m_values[i]->GetField() == f)
                pFirst = m_values[i].get();
        if (!pFirst)
            missing.AddField(f);
        else if (pFirst->IsNull())
            notGiven.AddField(f);
    }
    if (missing.GetSize() == 0 && notGiven.GetSize() == 0)
        return TRUE;
    const CString linkPart =
        linkField ? " for the '" + m_pMainReg->GetFieldLongLabel(linkField) + "' field" : CString();
    // Missing fields take precedence, and the message names only one of the two lists. With one
    // field missing and two not given it speaks of the one missing field, with "is" and not "are".
    const CFieldArray& list = missing.GetSize() ? missing : notGiven;
    CString message = "The " + pReg->DescribeFieldList(list) + (list.GetSize() == 1 ? " is" : " are");
    if (missing.GetSize())
        message += " missing from the import data" + linkPart +
                   ". The record cannot be imported.\n\nYou can:\n- skip this record, or\n- edit the missing fields by "
                   "hand (use the Edit Field... button), or\n- you may need to adjust the import parameters and then "
                   "retry.";
    else
        message += " not given" + linkPart + ".\n\nYou need to give data for " +
                   (list.GetSize() == 1 ? "this field" : "these fields") + " in order for the record to be added.";
    m_questions.ShowMessage(message);
    return FALSE;
}

void CImportEngine::CountField(int nReg, EField field)
{
    // Register or field numbers outside the table are silently not counted, and GetFieldCounter
    // returns 0 for them.
    if (nReg >= 0 && nReg < nCountedRegs && field >= 1 && field < nCountedFields)
        ++m_fieldCounters[static_cast<size_t>(nReg * nCountedFields + field)];
}

int CImportEngine::GetFieldCounter(int nReg, EField field) const
{
    if (nReg >= 0 && nReg < nCountedRegs && field >= 1 && field < nCountedFields)
        return m_fieldCounters[static_cast<size_t>(nReg * nCountedFields + field)];
    return 0;
}

// Writes one value as the action allows. For a field already set, MergePriorityExisting keeps the
// old value, MergePriorityImport replaces it but ignores a null, and Insert and Overwrite replace
// it and let a null clear it. An empty field takes the value under any of these. bChanged is only
// ever set to TRUE, so one flag can gather the result of many calls.
void CImportEngine::WriteValue(CEnt& ent, int nReg, const CFieldVal& value, EImportResolve action, BOOL& bChanged,
                               std::vector<EField>* pChanged)
{
    const EField field = value.GetField();
    if (!ent.HasField(field))
        return;
    const CFieldVal* pCurrent = ent.PeekFieldVal(field);
    // A value a kind gave the record for a link deferred to it is not the source's: the source's
    // own takes its place.
    const BOOL bEarly = IsEarlyKindField(nReg, ent.GetEntryNo(), field);
    const BOOL bSet = pCurrent && !pCurrent->IsNull() && !bEarly;
    if (value.IsNull()) {
        // A value the import does not give clears only when the import replaces the record.
        if ((action == EImportResolve::Insert || action == EImportResolve::Overwrite) && bSet) {
            CFieldVal* pValue = ent.GetFieldValForEdit(field);
            // CopyFrom is used only between values of the same class; for a null of another class
            // it is enough to clear the field.
            if (pValue->GetRuntimeClass() == value.GetRuntimeClass())
                pValue->CopyFrom(value);
            else
                pValue->SetNull();
            bChanged = TRUE;
            CountField(nReg, field);
            if (pChanged)
                pChanged->push_back(field);
        }
        return;
    }
    if (action == EImportResolve::MergePriorityExisting && bSet) {
        // Only a real difference is noted, not an equal value. FinishWrite uses the list to tell
        // records that agree with the source from those that keep something else.
        if (pCurrent->GetRuntimeClass() == value.GetRuntimeClass() && !pCurrent->IsEqual(value))
            m_givenOtherwise.push_back(field);
        return;
    }
    CFieldVal* pValue = ent.GetFieldValForEdit(field);
    // This stands before the equality test, so it also happens when the source gives the very
    // value the field already holds and nothing is copied.
    if (bEarly)
        TakeEarlyKindField(nReg, ent.GetEntryNo(), field);
    // An equal value is no change. A matched record whose values and links are all equal to the
    // import's thus ends with bChanged FALSE and is not stored.
    if (!pValue || pValue->IsEqual(value) || pValue->GetRuntimeClass() != value.GetRuntimeClass())
        return;
    pValue->CopyFrom(value);
    bChanged = TRUE;
    CountField(nReg, field);
    if (pChanged)
        pChanged->push_back(field);
}

// Must run before WriteLinks, while the record still has its former links. Afterwards an empty
// link that was just filled with a newly made target would be set, its resolution would still say
// Insert, and it would be noted as a difference.
void CImportEngine::NoteLinksGivenOtherwise(const std::vector<CLinkResolution>& links, const CRecordWrite& write)
{
    if (write.action != EImportResolve::MergePriorityExisting)
        return;
    for (const auto& link : links) {
        const int current = write.pEnt->GetRefOrDefault(link.linkField, ENTRY_NONE);
        // A link the import names elsewhere, or to a record that is not there yet.
        if (current != ENTRY_NONE && (link.resolve == EImportResolve::Insert ||
                                      (link.resolve == EImportResolve::Overwrite && link.nEntry != current)))
            m_givenOtherwise.push_back(link.linkField);
    }
}

void CImportEngine::SetLink(CEnt& ent, int nReg, EField linkField, int nTarget, BOOL& bChanged,
                            std::vector<EField>* pChanged)
{
    // Setting the link the record already has is neither a change nor counted. ENTRY_NONE as the
    // target clears the link.
    if (ent.GetRefOrDefault(linkField, ENTRY_NONE) == nTarget)
        return;
    ent.SetRefOrNull(linkField, nTarget);
    bChanged = TRUE;
    CountField(nReg, linkField);
    if (pChanged)
        pChanged->push_back(linkField);
}

CImportPedigreeWalk& CImportEngine::Walk()
{
    if (!m_pWalk)
        m_pWalk = std::make_unique<CImportPedigreeWalk>(*m_pMainReg);
    return *m_pWalk;
}

// Decides whether a link within the main register may be set, and must be asked before it is set.
// A caller passes FALSE for bMayCloseLoop to skip the search through the ancestors where no loop
// can arise.
BOOL CImportEngine::AcceptOwnLink(int nEntry, EField linkField, int nTarget, int nRecordNumber, BOOL bMayCloseLoop)
{
    // The source's own say first: a link the loop check passes counts as set.
    if (m_acceptLink && !m_acceptLink(nEntry, linkField, nTarget, nRecordNumber))
        return FALSE;
    // If record 8 already descends from 5, a link from 5 to 8 would make 5 its own ancestor. Such
    // a link is refused whether or not a handler is there to report it.
    if (!bMayCloseLoop || !Walk().ClosesLoop(nEntry, nTarget))
        return TRUE;
    CString message;
    message.Format("%s would become its own ancestor through the %s link to %s; that link was left out.",
                   m_pMainReg->GetEntName(nEntry).GetString(), m_pMainReg->GetFieldLongLabel(linkField).GetString(),
                   m_pMainReg->GetEntName(nTarget).GetString());
    if (m_onLinkLeftOut)
        m_onLinkLeftOut(message, nRecordNumber, linkField);
    return FALSE;
}

// The counter goes up without looking at the map, so this must be called once for each record
// added.
void CImportEngine::CountAdded(int nReg, int nEntry)
{
    ++m_added[static_cast<size_t>(nReg)];
    m_addedEnts[static_cast<size_t>(nReg)].Set(nEntry);
}

void CImportEngine::CountUpdated(int nReg, int nEntry)
{
    // A record changed twice (by its source record and by a link after the pass) is one update.
    if (m_updatedEnts[static_cast<size_t>(nReg)].Set(nEntry))
        ++m_updated[static_cast<size_t>(nReg)];
}

void CImportEngine::CountLinked(int nReg)
{
    ++m_linked[static_cast<size_t>(nReg)];
}

// ---- Processing one record -------------------------------------------------------------------
//
// ProcessRecord runs the steps below in order: the main record's match and the action, where each
// link points, the record opened for writing, its values and links written, the record check,
// the values of linked records queued for after the pass, and the record stored.

BOOL CImportEngine::StopRun()
{
    // The result is FALSE so that a step can end with return StopRun(). With automatic mode off, a
    // later clash or decoding error is put to the user instead of being settled silently.
    m_bAutomaticMode = FALSE;
    return FALSE;
}

// Sets the action for the main record, and m_nMatchedEnt when one matches. FALSE means the user
// stopped at an ambiguity; a cancelled clash question returns TRUE with the action Examine, which
// ProcessRecord turns into a stop.
BOOL CImportEngine::DecideAction(EImportResolve& action)
{
    CReg& reg = *m_pMainReg;
    BOOL bStop = FALSE;
    const int match = FindMainMatch(bStop);
    if (bStop)
        return FALSE;
    action = EImportResolve::Insert;
    if (match == ENTRY_NONE)
        return TRUE;
    m_nMatchedEnt = match;
    // Such a record was made earlier in this run from link data alone. Its own source record now
    // completes it, so the import's values win and no question is asked, even outside an automatic
    // run.
    if (m_createdLinkTargets[static_cast<size_t>(m_nMainReg)].IsSet(match))
        action = EImportResolve::MergePriorityImport;
    else if (m_bAutomaticMode)
        action = EImportResolve::MergePriorityExisting;
    else if (m_bClashSameForAll)
        action = m_clashChoice;
    else {
        CString message;
        message.Format("The import record matches the existing %s '%s'. What do you want to do?",
                       RegName(reg, FALSE).GetString(), reg.GetEntName(match).GetString());
        // Handed over as a copy, so that the answer to "Same for all" takes effect only through
        // the test below.
        BOOL bSame = m_bClashSameForAll;
        const std::optional<EImportResolve> choice = m_questions.AskClash(message, m_clashChoice, bSame);
        // Cancel looks at the record and leaves the choice as it was; OK on Examine presets the
        // next clash on Examine too, and "Same for all" goes only with another choice.
        action = choice.value_or(EImportResolve::Examine);
        if (choice) {
            m_clashChoice = action;
            if (action != EImportResolve::Examine)
                m_bClashSameForAll = bSame;
        }
    }
    return TRUE;
}

BOOL CImportEngine::ResolveLinks(EImportResolve action, std::vector<CLinkResolution>& links)
{
    // In the order of their first value.
    for (EField L : m_linkFields) {
        // Values of the main record carry no link and are skipped. A link with several values is
        // resolved once, at its first.
        if (!L || std::any_of(links.begin(), links.end(), [&](const CLinkResolution& r) { return r.linkField == L; }))
            continue;
        CLinkResolution link;
        link.linkField = L;
        int nStop = 0;
        if (!ResolveLink(link, action, nStop))
            return FALSE;
        links.push_back(link);
    }
    if (action != EImportResolve::Insert)
        return TRUE;
    // A new record must have its required fields; the links that will be set are given.
    CFieldArray exempt;
    // A link that ended as NoData is not exempt, so a required link for which the import names no
    // target is still reported.
    for (const auto& link : links)
        if (link.resolve == EImportResolve::Insert || link.resolve == EImportResolve::Overwrite)
            exempt.AddField(link.linkField);
    return CheckRequiredImportFields(FIELD_NONE, exempt);
}

// Opens the record for writing. After a TRUE the caller must end with FinishWrite or AbandonWrite,
// which store, cancel or discard it.
BOOL CImportEngine::BeginWrite(EImportResolve action, CRecordWrite& write)
{
    CReg& reg = *m_pMainReg;
    write.action = action;
    write.bNew = action == EImportResolve::Insert;
    CString reason;
    write.pEnt = write.bNew ? reg.NewEnt(nullptr, nullptr, 0, &reason) : reg.BeginEditEnt(m_nMatchedEnt);
    if (!write.pEnt) {
        m_questions.ShowMessage("Unable to import record: " + reason);
        return FALSE;
    }
    if (write.bNew) {
        write.pEnt->SetCreatedStamp();
        // The defaults go in before the import's values, which then replace them. A value the
        // source gives as null clears a default again, since the action is Insert.
        write.pEnt->SetDefaultValues(2);
    } else
        write.pEnt->SetUpdatedStamp();
    write.nEntry = write.pEnt->GetEntryNo();
    // Marks the end of the queue, so that AbandonWrite can remove exactly the links this record
    // defers.
    write.nDeferredBefore = m_deferred.size();
    return TRUE;
}

// Undoes what was begun for the main record and stops the run. The values of the import record are
// left alone, so the user can edit them and process the record again.
BOOL CImportEngine::AbandonWrite(CRecordWrite& write, const CString& message)
{
    CReg& reg = *m_pMainReg;
    if (!message.IsEmpty())
        m_questions.ShowMessage(message);
    // Without this, the queue would keep links for a record that was discarded or whose edit was
    // cancelled, and a second try would queue them twice.
    m_deferred.resize(write.nDeferredBefore);
    if (write.bNew) {
        reg.DiscardNewEnt(write.pEnt);
        KeyIndexOf(reg).NoteDeleted(write.nEntry);  // should the table have read it meanwhile
    } else
        reg.CancelEditEnt(write.pEnt);
    write.pEnt = nullptr;
    // Records made for its links stay: the import holds them, as it holds every record it made.
    return StopRun();
}

// All links are resolved before the first is written, so an Insert may be out of date by now. If
// two links of one record name the same new target, the first makes it and the second finds it
// here; otherwise two records would be made.
int CImportEngine::FindMadeMeanwhile(const CLinkResolution& link, const CRecordWrite& write)
{
    // Only a target register in which an earlier link of this record made a record.
    if (!link.pIndex || std::none_of(write.created.begin(), write.created.end(),
                                     [&](const std::pair<int, int>& c) { return c.first == link.pTarget->GetRegNo(); }))
        return ENTRY_NONE;
    CEntMatchData again;
    if (!BuildMatch(again, *link.pTarget, link.linkField, nullptr))
        return ENTRY_NONE;
    int pos = -1;
    BOOL bMore = FALSE;
    return FindFirstMatch(*link.pTarget, *link.pIndex, again, FALSE, pos, bMore);
}

// Queues the key and identifying values by which the target can be found after the pass. Other
// values of the link go through QueueLinkedValues. The values are cloned because m_values is
// emptied for the next record.
void CImportEngine::DeferLink(const CLinkResolution& link, const CRecordWrite& write)
{
    const CFieldArray& keys = GetUniqueKeyFields(*link.pTarget);
    const CFieldArray& identifying = GetIdentifyingFields(*link.pTarget);
    auto item = std::make_unique<CQueueItem>();
    item->nReg = m_nMainReg;
    item->nEntry = write.nEntry;
    item->nRecordNumber = m_nRecordNumber;
    item->linkField = link.linkField;
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_linkFields[i] == link.linkField &&
            (keys.Contains(m_values[i]->GetField()) || identifying.Contains(m_values[i]->GetField())))
            item->values.emplace_back(m_values[i]->Clone());
    // Needs the item's contents, so it comes before the move, which leaves the pointer empty.
    NoteDeferredKind(*item);
    m_deferred.push_back(std::move(item));
}

// Makes and stores the target at once, so that the main record has an entry to link to. It is not
// undone if the main record is abandoned. On failure the result is ENTRY_NONE and failure holds
// the message.
int CImportEngine::MakeLinkTarget(const CLinkResolution& link, CRecordWrite& write, CString& failure)
{
    const int nTargetReg = link.pTarget->GetRegNo();
    CString why;
    CEnt* pNew = link.pTarget->NewEnt(nullptr, nullptr, GetLinkNewRecordKind(*m_pMainReg, link.linkField), &why);
    if (!pNew) {
        failure = "Unable to import record: " + why;
        return ENTRY_NONE;
    }
    pNew->SetCreatedStamp();
    pNew->SetDefaultValues(2);
    // A new record is stored in any case, so whether a value changed it does not matter here.
    BOOL bDummy = FALSE;
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_linkFields[i] == link.linkField && !m_values[i]->IsNull())
            WriteValue(*pNew, nTargetReg, *m_values[i], EImportResolve::Insert, bDummy);
    const int n = pNew->GetEntryNo();
    AddRecord(*link.pTarget, pNew);
    m_createdLinkTargets[static_cast<size_t>(nTargetReg)].Set(n);
    CountAdded(nTargetReg, n);
    // FindMadeMeanwhile looks at this list to see which registers gained a record through this
    // one.
    write.created.emplace_back(nTargetReg, n);
    return n;
}

// Sets, clears, defers or makes the target for each resolved link. FALSE is returned only when a
// new target could not be made, and the caller must then abandon the record.
BOOL CImportEngine::WriteLinks(const std::vector<CLinkResolution>& links, CRecordWrite& write, CString& failure)
{
    CEnt& ent = *write.pEnt;
    const EImportResolve action = write.action;
    for (const auto& link : links) {
        const int current = ent.GetRefOrDefault(link.linkField, ENTRY_NONE);
        // With priority to the existing record, a link that is set stays, and no target is made
        // for it.
        if (current != ENTRY_NONE && action == EImportResolve::MergePriorityExisting)
            continue;
        EImportResolve resolve = link.resolve;
        int target = link.nEntry;
        if (resolve == EImportResolve::Insert) {
            // An earlier link of this record may have made the target meanwhile.
            const int found = FindMadeMeanwhile(link, write);
            if (found != ENTRY_NONE) {
                resolve = EImportResolve::Overwrite;
                target = found;
            }
        }
        if (resolve == EImportResolve::NoData) {
            // Without link data, a set link is cleared under Insert and Overwrite, while both
            // merging actions keep it.
            if (action != EImportResolve::MergePriorityImport && action != EImportResolve::MergePriorityExisting &&
                current != ENTRY_NONE)
                SetLink(ent, m_nMainReg, link.linkField, ENTRY_NONE, write.bChanged, &write.changed);
        } else if (resolve == EImportResolve::Overwrite) {
            // A record never links to itself.
            const BOOL bSelf = link.pTarget == m_pMainReg && target == write.nEntry;
            // A new record is linked to by no record yet, so its links close no loop.
            if (!bSelf && !write.bNew && link.pTarget == m_pMainReg && target != current &&
                !AcceptOwnLink(write.nEntry, link.linkField, target, m_nRecordNumber))
                continue;
            // A link that would lead to the record itself is written as no link, which also clears
            // a former target. It is left out of write.linked, so FinishWrite does not treat it as
            // a link.
            SetLink(ent, m_nMainReg, link.linkField, bSelf ? ENTRY_NONE : target, write.bChanged, &write.changed);
            if (!bSelf)
                write.linked.emplace_back(link.linkField, target);
        } else if (resolve == EImportResolve::Insert) {
            if (link.pTarget == m_pMainReg) {
                // The target may come later in the source: the link is set after the pass.
                DeferLink(link, write);
                continue;
            }
            const int n = MakeLinkTarget(link, write, failure);
            if (n == ENTRY_NONE)
                return FALSE;
            SetLink(ent, m_nMainReg, link.linkField, n, write.bChanged, &write.changed);
        }
    }
    return TRUE;
}

// Returns the text of the problem, or an empty string if there is none. It runs before the record
// is stored, so the caller can still discard or cancel it. Required fields come first, as the
// check for uniqueness may need a search.
CString CImportEngine::CheckWrittenRecord(CEnt& ent)
{
    CString problem = ent.CheckRequiredFields();
    // The record check searches the index again for the unique fields; the key index rules
    // most clashes out without it.
    if (problem.IsEmpty() && KeyIndexOf(*m_pMainReg).MayShareUniqueFields(ent))
        problem = ent.CheckUniqueFields();
    return problem;
}

// Runs only after the record has passed its checks, which is why AbandonWrite has no entries to
// remove from m_externalKeys. Key and identifying values are skipped, as they serve to find the
// target.
void CImportEngine::QueueLinkedValues(int nEntry)
{
    // Values of linked records that are no keys: their targets are named by external keys or
    // take the values after the pass.
    std::unique_ptr<CQueueItem2> pExternal;
    for (size_t i = 0; i < m_values.size(); ++i) {
        const EField L = m_linkFields[i];
        if (!L || m_values[i]->IsNull())
            continue;
        CReg* pTarget = GetLinkTarget(*m_pMainReg, L);
        if (!pTarget || GetUniqueKeyFields(*pTarget).Contains(m_values[i]->GetField()) ||
            GetIdentifyingFields(*pTarget).Contains(m_values[i]->GetField()))
            continue;
        // The item is made at the first value that qualifies, so a record without such values adds
        // nothing to the queue. Its two lists run in parallel, like the record's own arrays.
        if (!pExternal) {
            pExternal = std::make_unique<CQueueItem2>();
            pExternal->nReg = m_nMainReg;
            pExternal->nEntry = nEntry;
            pExternal->nRecordNumber = m_nRecordNumber;
        }
        pExternal->linkFields.push_back(L);
        pExternal->values.emplace_back(m_values[i]->Clone());
    }
    if (pExternal)
        m_externalKeys.push_back(std::move(pExternal));
}

// Ends the write in one of three ways: a new record is added, a changed one stored, an unchanged
// one cancelled. Only then are the link kinds noted and the handlers called, so they find the
// record in its final state.
void CImportEngine::FinishWrite(CRecordWrite& write)
{
    CReg& reg = *m_pMainReg;
    if (write.bNew) {
        // Done before the record is added, so that what it sets is stored with the record.
        GiveDeferredKinds(*write.pEnt);
        AddRecord(reg, write.pEnt);
        CountAdded(m_nMainReg, write.nEntry);
    } else if (write.bChanged) {
        StoreRecord(reg, write.pEnt);
        CountUpdated(m_nMainReg, write.nEntry);
    } else {
        // Cancelling also drops the update stamp set by BeginWrite, so a record the import did not
        // change does not look updated. It is entered as kept, or as kept otherwise if the source
        // gave something different.
        reg.CancelEditEnt(write.pEnt);
        (m_givenOtherwise.empty() ? m_keptEnts : m_keptOtherwiseEnts)[static_cast<size_t>(m_nMainReg)].Set(
            write.nEntry);
    }
    for (const auto& [linkField, target] : write.linked)
        NoteLinkKind(m_nMainReg, linkField, target, write.nEntry, m_nRecordNumber);
    // A record this import added before is no record that was there.
    if (!write.bNew && write.bChanged && m_onExistingChanged &&
        !m_addedEnts[static_cast<size_t>(m_nMainReg)].IsSet(write.nEntry))
        m_onExistingChanged(write.nEntry, m_nRecordNumber, write.changed);
    if (m_onRecordWritten)
        m_onRecordWritten(write.nEntry, m_nRecordNumber, write.bNew);
    // The register has the record now, or its edit has ended, so the pointer must not be used
    // again.
    write.pEnt = nullptr;
    // The title counts only once its record is through. AbandonWrite leaves it pending, so it is
    // still there for another try.
    if (!m_pendingTitle.empty())
        m_newTitles.push_back(m_pendingTitle);
    m_pendingTitle.clear();
}

// TRUE means the record was written, needed no change or was ignored, and the run can go on. FALSE
// means it waits for the user, with automatic mode off.
BOOL CImportEngine::ProcessRecord()
{
    // Reset because a match found for display or an earlier try must not reach ResolveLink, which
    // completes link keys from the matched record.
    m_nMatchedEnt = ENTRY_NONE;
    m_bIgnored = FALSE;
    m_givenOtherwise.clear();
    EImportResolve action = EImportResolve::Insert;
    if (!DecideAction(action))
        return StopRun();
    if (action == EImportResolve::IgnoreImport) {
        m_bIgnored = TRUE;
        return TRUE;
    }
    // Neither of these is a way to write a record. Nothing has been opened yet, so there is
    // nothing to undo.
    if (action == EImportResolve::Examine || action == EImportResolve::NoData)
        return StopRun();
    std::vector<CLinkResolution> links;
    if (!ResolveLinks(action, links))
        return StopRun();
    CRecordWrite write;
    if (!BeginWrite(action, write))
        return StopRun();
    // The main record's own values go first; the links need more work and may still make the whole
    // record fail.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (!m_linkFields[i])
            WriteValue(*write.pEnt, m_nMainReg, *m_values[i], action, write.bChanged, &write.changed);
    NoteLinksGivenOtherwise(links, write);
    CString failure;
    if (!WriteLinks(links, write, failure))
        return AbandonWrite(write, failure);
    const CString problem = CheckWrittenRecord(*write.pEnt);
    if (!problem.IsEmpty())
        return AbandonWrite(write, problem);
    // From here on nothing can fail in a way that abandons the record, so the queue entry and the
    // stored record stay together.
    QueueLinkedValues(write.nEntry);
    FinishWrite(write);
    return TRUE;
}

// ---- Counts ----------------------------------------------------------------------------------

int CImportEngine::GetAdded(int nReg) const
{
    // A register number out of range gives 0 here, as in GetUpdated and GetLinked.
    return nReg >= 0 && nReg < static_cast<int>(m_added.size()) ? m_added[static_cast<size_t>(nReg)] : 0;
}

int CImportEngine::GetUpdated(int nReg) const
{
    return nReg >= 0 && nReg < static_cast<int>(m_updated.size()) ? m_updated[static_cast<size_t>(nReg)] : 0;
}

int CImportEngine::GetLinked(int nReg) const
{
    return nReg >= 0 && nReg < static_cast<int>(m_linked.size()) ? m_linked[static_cast<size_t>(nReg)] : 0;
}

BOOL CImportEngine::HasCounts() const
{
    // The three arrays have the same size from the constructor, so one index serves them all.
    // Records that were matched but kept unchanged do not count.
    for (size_t r = 0; r < m_added.size(); ++r)
        if (m_added[r] || m_updated[r] || m_linked[r])
            return TRUE;
    return FALSE;
}

const CRegMap& CImportEngine::GetAddedEnts(int nReg) const
{
    // Unlike the counters, the maps have no neutral answer: at() throws std::out_of_range for a
    // register number out of range. A negative number becomes a very large index and throws as
    // well.
    return m_addedEnts.at(static_cast<size_t>(nReg));
}

const CRegMap& CImportEngine::GetUpdatedEnts(int nReg) const
{
    return m_updatedEnts.at(static_cast<size_t>(nReg));
}

const CRegMap& CImportEngine::GetKeptEnts(int nReg) const
{
    // Records that were matched and left unchanged, where the import gave nothing that differed
    // from what they hold.
    return m_keptEnts.at(static_cast<size_t>(nReg));
}

const CRegMap& CImportEngine::GetKeptOtherwiseEnts(int nReg) const
{
    // Records left unchanged although the source gave another value or link, because the existing
    // data had priority.
    return m_keptOtherwiseEnts.at(static_cast<size_t>(nReg));
}

// Lists the counts register by register, in the order updated, added, linked, and leaves out
// zeros. Two updated and one added in a register named Animal, plural Animals, give "2 Animals
// updated, 1 Animal added". Without any counts the text is empty.
CString CImportEngine::FormatCounts() const
{
    CString out;
    for (size_t r = 0; r < m_added.size(); ++r) {
        const CReg* pReg = m_doc.GetReg(static_cast<int>(r));
        if (!pReg)
            continue;
        const int counts[3] = {m_updated[r], m_added[r], m_linked[r]};
        const char* const words[3] = {" updated", " added", " linked"};
        for (int k = 0; k < 3; ++k) {
            if (!counts[k])
                continue;
            CString part;
            part.Format("%d %s%s", counts[k], RegName(*pReg, counts[k] != 1).GetString(), words[k]);
            if (!out.IsEmpty())
                out += ", ";
            out += part;
        }
    }
    return out;
}
