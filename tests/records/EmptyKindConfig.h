// The kind of the registers a test database leaves empty: no fields, only its names.
#pragma once

#include "database/EntConfig.h"

inline CEntConfig& GetEmptyKindConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strKindKey = "Reserved";
        c->m_strSingularName = "record";
        c->m_strPluralName = "records";
        return c;
    }();
    return *pConfig;
}
