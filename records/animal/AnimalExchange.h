// The animal's own share of the XML exchange file: what has no one-to-one field in the file's
// numbering (titles and their highlight styles, additional titles, pictures, wins, the two
// registrations, the breed description, notes, and the linked contacts by name). The file's
// writer and reader call these hooks for every animal record; the ordinary fields go through
// GetAnimalExchangeFieldMap.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FieldIds.h"

#include <functional>
#include <vector>

class CAnimalEnt;
class CEnt;

// The exchange ids of the extra fields (declared by the animal's table definition).
enum EAnimalExtraFid : int {
    afid_pretitle = 520,
    afid_posttitle = 522,
    afid_pretitlestyle = -116,
    afid_posttitlestyle = -117,
    afid_win = 807,
    afid_picture = 802,
    afid_oldnotes = 803,
    afid_notes = 804,
    afid_regno = 530,
    afid_regbody = 531,
    afid_regdate = 532,
    afid_regcountry = 533,
    afid_fullbreed = 710,
};

// What the hooks ask of the file's writer: one line out (UTF-8 text, markup in place; FALSE
// when it could not be written), the indent of the lines that follow (+2 or -2), the escaped
// form of a value as element content, and the contact record a link leads to (none when unset).
struct SAnimalExchangeWriter {
    std::function<BOOL(const CString& line)> writeLine;
    std::function<void(int nDelta)> indent;
    std::function<CString(const CString& text)> escape;
    std::function<CEnt*(int nContactEntry)> getContact;
};
// The declarations of the extra fields, one line each; FALSE at the first line not written.
BOOL WriteAnimalExchangeDeclarations(const SAnimalExchangeWriter& writer);
// The extra elements of one animal inside its record element; FALSE at the first line not
// written.
BOOL WriteAnimalExchangeRecord(CAnimalEnt& ent, const SAnimalExchangeWriter& writer);

// One value of a record as the reader found it: its exchange id, its group (values inside one
// "<g>" share a number from 1; 0 outside groups), its "type", "format" and "short" attributes
// and its text.
struct SExchangeValue {
    int m_nFid = 0;
    int m_nGroup = 0;
    CString m_strType;
    CString m_strFormat;
    CString m_strShort;
    CString m_strText;
};
// A value the hook gives the imported record: the field, the link field whose record it belongs
// to (FIELD_NONE for the animal's own), and the text (a date as yyyymmdd).
struct SExchangeAssignment {
    EField m_field = FIELD_NONE;
    EField m_linkField = FIELD_NONE;
    CString m_strText;
};
// Reads the extras of one animal record. A title highlight style from the file is taken only
// when hasStyle knows it (the database has such a style), whatever program wrote the file; the
// negative ids are otherwise read only from files of this program.
void ReadAnimalExchangeRecord(const std::vector<SExchangeValue>& values, BOOL bFromThisProgram,
                              const std::function<BOOL(const CString& style)>& hasStyle,
                              std::vector<SExchangeAssignment>& out);
