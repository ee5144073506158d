// What the kinds' schemas share beyond their field rows (database/EntFieldTable.h): the user
// fields every kind stores after its main fields, the named texts forms and layouts can ask for
// and the computed columns lists may show, written as rows, the step every schema ends with, and
// the schema built once on first use.
#pragma once

#include "database/EntConfig.h"
#include "database/RegIndexColItem.h"
#include "fields/FieldValHost.h"

#include <span>

// A named text: key, text (with ~terms~), whether linked records name it under their prefix
// (listed), whether it is in the second map too.
struct SNamedTextDef {
    const char* m_key;
    const char* m_text;
    BOOL m_bListed;
    BOOL m_bSecond;
};

// A computed column: title (its terms kept: the schema may be built before the terminology is
// loaded, and the columns made from it expand them when they are made), expression, category.
struct SExtraColumnDef {
    const char* m_title;
    const char* m_expression;
    int m_nCategory;
};

// The user texts 4 and 5, then the user dates, flags, amounts and counts: every kind stores them
// in that order after its main fields (the user texts 1 to 3 come before those).
inline void AddLaterUserFields(CEntConfig& c)
{
    c.AddUserFields4And5();
    c.AddUserDateFields();
    c.AddUserFlagFields();
    c.AddUserCurrencyFields();
    c.AddUserCountFields();
}

// The rows in order.
inline void AddNamedTexts(CEntConfig& c, std::span<const SNamedTextDef> texts)
{
    for (const SNamedTextDef& t : texts)
        c.AddNamedString(t.m_text, t.m_key, t.m_bListed, t.m_bSecond);
}

inline void AddExtraColumns(CEntConfig& c, std::span<const SExtraColumnDef> columns)
{
    for (const SExtraColumnDef& col : columns)
        c.AddNamedInt(col.m_nCategory, CRegIndexColItem::Custom(col.m_title, col.m_expression).ToString().GetString());
}

// The value kinds read the fields' flags from the program-wide tables: the schema's fields and
// the link counts of the records that link to it.
inline void PublishFieldFlags(const CEntConfig& c)
{
    for (const CFieldArray* pList : {&c.m_fields, &c.m_backRefs})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            SetFieldSchemaFlags((*pList)[i], c.GetFieldFlags((*pList)[i]));
}

// The end of a schema: the record's id and tags as the last named texts, the lookup tables of
// its field lists, and its fields' flags published.
inline void FinishKindSchema(CEntConfig& c)
{
    c.AddNamedString("Record ID", "RecordID", FALSE, TRUE);
    c.AddNamedString("Tags", "Tags", FALSE, FALSE);
    c.BuildIndexes();
    PublishFieldFlags(c);
}

// A kind's schema: filled by pfnBuild on first use, then kept for the program's life.
template <void (*pfnBuild)(CEntConfig&)> CEntConfig& SchemaBuiltOnce()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        pfnBuild(*c);
        return c;
    }();
    return *pConfig;
}
