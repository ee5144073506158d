// Records as an older layout version of a kind stored them, for the tests of reading them: the
// fields the kind names for that version, in their order, under that version's header, each
// holding a value that names its field.
#pragma once

#include "platform/base/String.h"

#include "foundation/ByteBuffer.h"

#include "database/Ent.h"
#include "database/EntConfig.h"

#include <memory>
#include <set>
#include <vector>

namespace olderlayouts {

inline void SetNamedValue(CEnt& e, int kind, EField f)
{
    const int id = static_cast<int>(f);
    switch (kind) {
    case pk_bool:
        e.SetBOOLFieldVal(f, id % 2);
        break;
    case pk_text:
        e.SetTextFieldVal(f, CString("field ") + std::to_string(id).c_str());
        break;
    case pk_date:
        e.SetDateFieldVal(f, 1900 + id, 1 + id % 12, 1 + id % 28);
        break;
    case pk_time:
        e.SetTimeOfDayFieldVal(f, id);
        break;
    case pk_currency:
        e.SetCurrencyFieldVal(f, DWORD(id) * 100, 1);
        break;
    case pk_ref:
        e.SetRefFieldVal(f, id);
        break;
    default:
        e.SetIntFieldVal(f, id);
        break;
    }
}

inline bool HasNamedValue(CEnt& e, int kind, EField f)
{
    if (e.IsFieldEmpty(f))
        return false;
    const int id = static_cast<int>(f);
    switch (kind) {
    case pk_bool:
        return e.GetBOOLFieldVal(f) == id % 2;
    case pk_text:
        return e.GetTextFieldVal(f) == CString("field ") + std::to_string(id).c_str();
    case pk_date: {
        int y = 0, m = 0, d = 0;
        e.GetDateFieldVal(f, y, m, d);
        return y == 1900 + id && m == 1 + id % 12 && d == 1 + id % 28;
    }
    case pk_time:
        return e.GetTimeOfDayFieldVal(f) == id;
    case pk_currency: {
        DWORD amount = 0, present = 0;
        e.GetCurrencyFieldVal(f, amount, present);
        return present && amount == DWORD(id) * 100;
    }
    case pk_ref:
        return e.GetRefFieldVal(f) == id;
    default:
        return e.GetIntFieldVal(f) == id;
    }
}

// The bytes a record of the kind of `kind` had when its layout was `version`.
inline std::vector<BYTE> PackAsStoredAt(const CEnt& kind, BYTE version)
{
    const CEntConfig& current = *kind.GetConfig();
    CEntConfig then;
    then.m_kindCodeByte = current.m_kindCodeByte;
    then.m_wKindAttributes = MAKEWORD(version, HIBYTE(current.m_wKindAttributes));
    CFieldArray fields;
    for (int k = 0; k < pk_count; ++k) {
        kind.GetOlderLayoutFields(static_cast<EPackedValueKind>(k), version, fields);
        for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
            const EField f = fields[i];
            const char* desc = "F\nF\nF\nF\n4";
            switch (k) {
            case pk_bool:
                then.AddBOOLField(f, 0, desc, "", "", -1, -1, -1);
                break;
            case pk_text:
                then.AddTextField(f, 0, desc, nullptr);
                break;
            case pk_date:
                then.AddDateField(f, 0, desc);
                break;
            case pk_time:
                then.AddTimeField(f, 0, desc);
                break;
            case pk_currency:
                then.AddCurrencyField(f, 0, desc);
                break;
            case pk_ref:
                then.AddRefField(f, 0, desc, 0, static_cast<ERef>(1 + i), "", 0, 0, 0);
                break;
            default:
                then.AddCountField(f, 0, desc);
                break;
            }
        }
    }
    then.BuildIndexes();
    CEnt old;
    old.SetConfig(&then);
    old.ResetFieldCache();
    for (int k = 0; k < pk_count; ++k) {
        kind.GetOlderLayoutFields(static_cast<EPackedValueKind>(k), version, fields);
        for (INT_PTR i = 0; i < fields.GetSize(); ++i)
            SetNamedValue(old, k, fields[i]);
    }
    CByteBuffer out;
    old.PackFields(nullptr, out);
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize());
}

// Reads the bytes of `version` into `fresh` (a new record of the kind) and gives the fields that
// did not come back as the version stored them: each it held with its value, every other field of
// the kind not set. Empty when all is well; "unreadable" when the record was refused.
inline std::vector<int> MisreadFields(CEnt& fresh, BYTE version, const std::vector<BYTE>& bytes)
{
    if (!fresh.UnpackFields(nullptr, bytes.data(), 0, int(bytes.size())))
        return {-1};
    std::vector<int> wrong;
    std::set<int> held;
    CFieldArray fields;
    for (int k = 0; k < pk_count; ++k) {
        fresh.GetOlderLayoutFields(static_cast<EPackedValueKind>(k), version, fields);
        for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
            held.insert(int(fields[i]));
            if (!HasNamedValue(fresh, k, fields[i]))
                wrong.push_back(int(fields[i]));
        }
    }
    const CEntConfig& config = *fresh.GetConfig();
    for (INT_PTR i = 0; i < config.m_fields.GetSize(); ++i)
        if (!held.count(int(config.m_fields[i])) && !fresh.IsFieldEmpty(config.m_fields[i]))
            wrong.push_back(int(config.m_fields[i]));
    return wrong;
}

}  // namespace olderlayouts
