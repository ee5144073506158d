#include "registers/IndexFind.h"

#include "fields/DateFieldVal.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <memory>

namespace {

// The typed text as a value of the key's kind; null when it does not read as one.
std::unique_ptr<CFieldVal> ReadTyped(CReg* pReg, EField field, const CString& text)
{
    std::unique_ptr<CFieldVal> pKind(pReg->GetConfig()->NewFieldVal(field));
    if (!pKind)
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
    const CFieldCompareData& key = order.GetKey(0);
    const std::unique_ptr<CFieldVal> pTyped = text.IsEmpty() ? nullptr : ReadTyped(pReg, key.GetField(), text);
    if (!pTyped)
        return FIND_UNREADABLE;
    const BOOL bPrefix = pTyped->IsKindOf(RUNTIME_CLASS(CTextFieldVal));
    const int nLen = text.GetLength();
    std::unique_ptr<CFieldVal> pStart(bPrefix ? pTyped->Clone() : nullptr);

    // -1 while the row is before the typed value, else 0 or +1; an unset value is after
    // every set one, as the index puts it.
    auto place = [&](int nRow, BOOL& bSet) {
        CEntFieldValPtr value;
        pReg->GetEntFieldVal(value, entAt(nRow), key.GetField());
        bSet = value.IsSet();
        if (!bSet)
            return 1;
        if (bPrefix) {
            // A text compares by its start, as long as the typed text, so that "Ab" finds "Abel".
            static_cast<CTextFieldVal*>(pStart.get())->SetText(value->GetText(pReg).Left(nLen));
            return pStart->CompareValues(*pTyped, pReg, key, nullptr);
        }
        return value->CompareValues(*pTyped, pReg, key, nullptr);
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
