#include "registers/IndexFind.h"

#include "foundation/CharTables.h"

#include "fields/DateFieldVal.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <memory>

namespace {

// The typed text as a value of the key's kind; null when it does not read as one.
std::unique_ptr<CFieldVal> ReadTyped(CReg* pReg, EField field, const CString& text)
{
    std::unique_ptr<CFieldVal> pKind(pReg->GetConfig()->NewFieldVal(field));
    // A link is never read from the text: that would look records up, or make them.
    if (!pKind || dynamic_cast<CRefFieldVal*>(pKind.get()))
        return nullptr;
    if (pKind->IsKindOf(RUNTIME_CLASS(CTextFieldVal))) {
        // Taken as typed: the importer's case and lookup rules are not the user's words here.
        auto* pText = static_cast<CTextFieldVal*>(pKind.get());
        pText->SetText(text);
        return pKind;
    }
    // Dates are typed as the list shows them.
    CString params;
    if (pKind->IsKindOf(RUNTIME_CLASS(CDateFieldVal)))
        params = "A:" + GetDateFormatPreference("OutputDateFormat");
    CFieldValArray values;
    if (pKind->ImportFromText(nullptr, text, params, values) != 1 || values[0]->IsNull())
        return nullptr;
    std::unique_ptr<CFieldVal> pValue(values[0]);
    values.RemoveAll();
    return pValue;
}

}  // namespace

int FindIndexRow(CReg* pReg, const CEntCompareData& order, int nRows, const std::function<int(int)>& entAt,
                 const CString& text)
{
    if (!pReg || nRows < 1 || order.GetKeyCount() < 1)
        return -1;
    if (text.IsEmpty())
        return FIND_UNREADABLE;
    CRefFieldHost& host = GetRefFieldHost();
    // A key that orders by a field of the linked record ("By sire": the sire's name) is searched
    // on that field, in the linked record's register.
    const auto* pLinkKey = dynamic_cast<const CRefFieldCompareData*>(&order.GetKey(0));
    const BOOL bThroughLink = pLinkKey && pLinkKey->m_pLinked;
    const CFieldCompareData& key = bThroughLink ? *pLinkKey->m_pLinked : order.GetKey(0);
    CReg* pKeyReg = bThroughLink ? host.GetTargetReg(pReg, pLinkKey->GetField()) : pReg;
    auto valueAt = [&](int nRow) -> std::unique_ptr<CFieldVal> {
        const int nEntry = entAt(nRow);
        if (!bThroughLink)
            return host.GetEntFieldVal(pReg, nEntry, key.GetField(), nullptr);
        const std::unique_ptr<CFieldVal> pLink = host.GetEntFieldVal(pReg, nEntry, pLinkKey->GetField(), nullptr);
        const auto* pRef = dynamic_cast<const CRefFieldVal*>(pLink.get());
        if (!pRef || pRef->GetEntryNo() == ENTRY_NONE)
            return nullptr;
        return host.GetEntFieldVal(pKeyReg, pRef->GetEntryNo(), key.GetField(), nullptr);
    };
    auto isSet = [](const std::unique_ptr<CFieldVal>& p) { return p && !p->IsNull(); };

    const std::unique_ptr<CFieldVal> pTyped = ReadTyped(pKeyReg, key.GetField(), text);
    if (!pTyped) {
        // Not a whole value of the key's kind (a date typed in part, a link ordered by record):
        // the first row, in the index's order, whose shown value starts with the text. The rows
        // of one value lie together in the index, so each value is shown (formatted) once: a
        // row whose value equals the one before it cannot match where that one did not.
        std::unique_ptr<CFieldVal> pLastShown;
        for (int nRow = 0; nRow < nRows; ++nRow) {
            std::unique_ptr<CFieldVal> pValue = valueAt(nRow);
            if (!isSet(pValue) || (pLastShown && pValue->CompareValues(*pLastShown, pKeyReg, key, nullptr) == 0))
                continue;
            if (CompareText(pValue->GetText(pKeyReg), text, CT_NOCASE | CT_SECONDLEN) == 0)
                return nRow;
            pLastShown = std::move(pValue);
        }
        return -1;
    }
    const BOOL bPrefix = pTyped->IsKindOf(RUNTIME_CLASS(CTextFieldVal));
    // The typed text's length in characters: a row's text is cut to as many, whole, so that an
    // accented letter typed or stored compares as the one letter it is.
    const int nChars = Utf8CharCount(text.GetString(), text.GetLength());
    std::unique_ptr<CFieldVal> pStart(bPrefix ? pTyped->Clone() : nullptr);

    // -1 while the row is before the typed value, else 0 or +1; an unset value is after
    // every set one, as the index puts it.
    auto place = [&](int nRow, BOOL& bSet) {
        const std::unique_ptr<CFieldVal> pValue = valueAt(nRow);
        bSet = isSet(pValue);
        if (!bSet)
            return 1;
        if (bPrefix) {
            // A text compares by its start, as long as the typed text, so that "Ab" finds "Abel".
            const CString own = pValue->GetText(pKeyReg);
            static_cast<CTextFieldVal*>(pStart.get())
                ->SetText(own.Left(Utf8PrefixBytes(own.GetString(), own.GetLength(), nChars)));
            return pStart->CompareValues(*pTyped, pKeyReg, key, nullptr);
        }
        return pValue->CompareValues(*pTyped, pKeyReg, key, nullptr);
    };

    int low = 0;
    int high = nRows;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        BOOL bSet = FALSE;
        if (place(mid, bSet) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low >= nRows)
        return -1;
    BOOL bSet = FALSE;
    place(low, bSet);
    return bSet ? low : -1;
}
