// The record that the command line's "goto" option names: "<kind> <field key> <value>", kind a
// record kind's singular name (spaces written as "-", the part before a "/"), the field a
// user-defined text or number field named by its key, the value what that field holds; or "@"
// and a file whose first non-empty line is such a text.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CPvDoc;

class CPvDocGotoDesc {
public:
    // Lines of an "@" file that are read at most.
    enum { nMaxFileLines = 2048 };
    // The largest "@" file read: its first line is the goto text, and a list of record names
    // or numbers is far smaller.
    static constexpr size_t nMaxFileBytes = 1024 * 1024;

    void Reset();
    // FALSE for an empty or malformed text, an unreadable file (reported) or a kind this
    // database does not have.
    BOOL Parse(CPvDoc& doc, const CString& text);
    // The entry of the first record whose field holds the value, or ENTRY_NONE; the name of
    // the index to show it in goes to pIndexName (the register's current index, or its
    // default index when the current one has conditions of its own).
    int Resolve(CPvDoc& doc, CString* pIndexName = nullptr) const;

    int m_nReg = -1;
    BOOL m_bValid = FALSE;
    CString m_strFieldKey;
    CString m_strRecordKey;
    BOOL m_bIndirect = FALSE;
};

// The word that names the register's kind in a goto text.
CString GetGotoKindName(CPvDoc& doc, int nRegNo);
