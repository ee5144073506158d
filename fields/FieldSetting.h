// Settings that name a field: a field id kept in the settings store, always one of a list of
// allowed fields.
#pragma once

#include "platform/base/Types.h"

#include "fields/FieldArray.h"

// Exchanges the field id with the settings store (bLoad reads it, else writes it). Before and
// after the exchange an id that is not in the allowed list is replaced by the default. A
// second setting, when its entry and value are given, is treated the same way.
void ExchangeFieldSetting(LPCTSTR section, LPCTSTR entry, EField& field, const CFieldArray& allowed,
                          EField defaultField, BOOL bLoad, LPCTSTR entry2 = nullptr, EField* pField2 = nullptr,
                          EField defaultField2 = FIELD_NONE);

// The same with a given stored value in place of the settings store: loading takes the field
// from it, saving puts the field into it.
void ExchangeFieldSetting(int& stored, EField& field, const CFieldArray& allowed, EField defaultField, BOOL bLoad);
