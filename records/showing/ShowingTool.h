// What the show records data entry tool does to the records, without its window: the shows of
// the register and the classes of one show (each once, by the one identity of ShowingShows.h, its
// information from its lowest-numbered record), and writing a show's or a class's information
// into, or deleting, every record of it. The changes run in the program's own batch mode, so
// they offer no follow-up records.
#pragma once

#include "records/showing/ShowingShows.h"

#include <vector>

class CReg;

namespace showtool {

// In the order of CShowInfo::Compare (the latest show first).
std::vector<CShowInfo> GatherShows(CReg& reg);
// In the order of CClassInfo::Compare.
std::vector<CClassInfo> GatherClasses(CReg& reg, const CShowInfo& show);

// The position of an equal value, or where the value belongs (bFound FALSE).
int FindShow(const std::vector<CShowInfo>& shows, const CShowInfo& show, bool& bFound);
int FindClass(const std::vector<CClassInfo>& classes, const CClassInfo& cls, bool& bFound);

// The records of a show, or of a class of a show, in the order of "s-s-all-byshowname".
std::vector<int> FindShowRecords(CReg& reg, const CShowInfo& show);
std::vector<int> FindClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& cls);

// Each gives the number of records changed or deleted.
int UpdateShowRecords(CReg& reg, const CShowInfo& oldShow, const CShowInfo& newShow);
int UpdateClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& oldClass, const CClassInfo& newClass);
int DeleteShowRecords(CReg& reg, const CShowInfo& show);
int DeleteClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& cls);

}  // namespace showtool
