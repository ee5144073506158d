// Records whose values the program cannot vouch for (CReg::IsEntUnreliable), gathered register
// by register and named by number and name: for the message that opening a damaged file
// gives, the repair's questions, the warning of an export and the warning printed on a page.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <utility>
#include <vector>

class CEntIterator;
class CReg;
class CRegDoc;

class CUnreliableEnts {
public:
    // Adds the record when its register finds its values unreliable; TRUE when it does.
    BOOL Note(CReg& reg, int nEntry);
    // Every unreliable record of every register of the document.
    void NoteAll(CRegDoc& doc);
    BOOL IsEmpty() const { return m_regs.empty(); }
    int GetCount() const;
    // The registers with their records, in the order noted first, each record once, in entry
    // order.
    const std::vector<std::pair<CReg*, std::vector<int>>>& GetRegs() const;

    // One line a register, its title and its records: "Animals: 0 (Cavy 0), 3 (Cavy 3) and 30
    // more: 4 to 33". At most nNamed records are named in all; the others are given as runs of
    // numbers.
    CString Describe(int nNamed) const;
    // What an export's report or a printed page says of them: "N damaged record(s) <how>; their
    // values may be wrong:" and the description; empty when there are none.
    CString GetWarning(LPCTSTR pszHow, int nNamed) const;
    // The same for the top of a printed page, in one paragraph that names a few of them.
    CString GetPrintedWarning() const;
    // The same for the head of a text that included their values (a text form, a report
    // shown, copied, printed or saved): "Warning: N damaged record(s) included; ..." and
    // the registers' lines, naming a few; empty when there are none.
    CString GetIncludedWarning() const;
    // The records of a print or export that are unreliable.
    void NoteEach(CReg& reg, const std::vector<int>& entries);
    void NoteEach(CEntIterator records);
    // Every record of the other's.
    void NoteEach(const CUnreliableEnts& other);

    // A record's number and name as the description gives it: "3 (Cavy 3)", or "3" without a
    // name. The record is unpacked first, so that the name is read as the record shows it.
    static CString NameEnt(CReg& reg, int nEntry);
    // The record's values as it reads, a line a field that holds one ("Date of Birth: 3 May
    // 2021"), for the user to look at; at most nLines of them. Empty when no value reads.
    static CString DescribeValues(CReg& reg, int nEntry, int nLines = 30);

private:
    mutable std::vector<std::pair<CReg*, std::vector<int>>> m_regs;
    mutable bool m_bSorted = true;
    size_t m_nSortedCount = 0;  // the records held when they were last sorted
    void Sort() const;
};

// While it lives, every unreliable record whose values are read through a register of the
// document is noted into the records given (CReg::SetReadWatch): whichever way a print or an
// output reaches a record (a link it follows, an ancestor of a pedigree, a field of a linked
// record), it can name each damaged record whose values it included. Only registers that hold
// such a record are watched, so that a database without damage reads as fast as without it.
// A watch set inside another passes what it noted on to the one before when it ends.
class CUnreliableReadWatch {
public:
    CUnreliableReadWatch(CRegDoc* pDoc, CUnreliableEnts& into);
    ~CUnreliableReadWatch();
    CUnreliableReadWatch(const CUnreliableReadWatch&) = delete;
    CUnreliableReadWatch& operator=(const CUnreliableReadWatch&) = delete;
    // Whether any register is watched: FALSE when the document holds no unreliable record.
    BOOL IsWatching() const { return !m_regs.empty(); }

private:
    CUnreliableEnts& m_into;
    std::vector<std::pair<CReg*, CUnreliableEnts*>> m_regs;  // each with the watch it had before
};

// The text that make returns, made under a read watch of the document (CUnreliableReadWatch):
// when it read the values of unreliable records it is headed by their warning
// (CUnreliableEnts::GetIncludedWarning) and a blank line, lines parted by "\n"; else it is
// returned as made.
CString MakeWarnedText(CRegDoc* pDoc, const std::function<CString()>& make);
