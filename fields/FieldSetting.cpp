/*
 * Keeps a field setting inside its allowed list while it moves between memory and a store. Both
 * public forms check the id, exchange it and check it again; they differ only in whether the store
 * is the profile or a caller's int.
 */
#include "fields/FieldSetting.h"

#include "foundation/ProfileExchange.h"

namespace {
// The default itself is not looked up in the list, so the caller must pass a suitable one.
void KeepAllowed(EField& field, const CFieldArray& allowed, EField defaultField)
{
    if (!allowed.Contains(field))
        field = defaultField;
}

void ExchangeOne(LPCTSTR section, LPCTSTR entry, EField& field, const CFieldArray& allowed, EField defaultField,
                 BOOL bLoad)
{
    // This check matters for saving, so that no disallowed id is written; the one after the
    // exchange matters for loading.
    KeepAllowed(field, allowed, defaultField);
    int value = field;
    ExchangeProfileInt(section, entry, defaultField, value, bLoad);
    field = static_cast<EField>(value);
    KeepAllowed(field, allowed, defaultField);
}
}  // namespace

void ExchangeFieldSetting(LPCTSTR section, LPCTSTR entry, EField& field, const CFieldArray& allowed,
                          EField defaultField, BOOL bLoad, LPCTSTR entry2, EField* pField2, EField defaultField2)
{
    ExchangeOne(section, entry, field, allowed, defaultField, bLoad);
    if (entry2 != nullptr && pField2 != nullptr)
        ExchangeOne(section, entry2, *pField2, allowed, defaultField2, bLoad);
}

void ExchangeFieldSetting(int& stored, EField& field, const CFieldArray& allowed, EField defaultField, BOOL bLoad)
{
    KeepAllowed(field, allowed, defaultField);
    if (bLoad)
        field = static_cast<EField>(stored);
    else
        stored = field;
    KeepAllowed(field, allowed, defaultField);
}
