// A record kind's fields written as a table: one row per field with its key, labels, width,
// flags and the kind of value it keeps, registered in the table's order (the stored order of a
// record's values). Every record kind fills its schema's fields through these rows; what a row
// cannot say (a link's target, a flag's own words, a default known only at start-up) comes
// from the kind's side tables in SFieldTableParts. The rows' flag words are the named ones of
// database/EntConfig.h (fldListed ...).
#pragma once

#include "platform/base/String.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"

#include <span>

// How a row's value is kept.
enum EFieldDefKind : int {
    fdk_text,         // text without a default
    fdk_textdefault,  // text with the default the kind names (SFieldTableParts::pfnDefaultText)
    fdk_picture,      // text holding a picture's file name
    fdk_yesno,        // flag shown as Yes or No
    fdk_words,        // flag with words of its own (SFieldWordsDef)
    fdk_date,
    fdk_time,
    fdk_currency,
    fdk_link,  // link to a record of a register (SFieldLinkDef)
    fdk_derived,
};

struct SFieldDef {
    EField m_field;
    const char* m_key;
    const char* m_label;
    const char* m_long;   // null: the label
    const char* m_short;  // null: the label
    EFieldDefKind m_kind;
    int m_width;
    DWORD m_flags;
};

// A link field's target register, link kind, selection word, roles and command.
struct SFieldLinkDef {
    EField m_field;
    int m_nTargetReg;
    ERef m_ref;
    const char* m_term;
    int m_nRoleMask;
    UINT m_nCommand;
};

// The words of a flag that has its own: shown, and accepted with their letters (and 1 or 0)
// on the way in; the options go to CEntConfig::AddBOOLField.
struct SFieldWordsDef {
    EField m_field;
    const char* m_setWord;
    const char* m_setLetter;
    const char* m_clearWord;
    const char* m_clearLetter;
    int m_nOption1;
    int m_nOption2;
    int m_nOption3;
};

// The side tables of a kind's rows; a row that needs an entry the kind does not have raises the
// invalid-argument exception.
struct SFieldTableParts {
    std::span<const SFieldLinkDef> links;
    std::span<const SFieldWordsDef> words;
    // The default of a fdk_textdefault row, asked when the row is registered; null: empty.
    CString (*pfnDefaultText)(EField field) = nullptr;
};

// "label\nlong label\nshort label\nkey\nwidth", the description CEntConfig keeps for a field.
CString FieldDefDescription(const SFieldDef& def);
void RegisterFieldDef(CEntConfig& config, const SFieldDef& def, const SFieldTableParts& parts = {});
// The rows in order.
void RegisterFieldDefs(CEntConfig& config, std::span<const SFieldDef> defs, const SFieldTableParts& parts = {});
