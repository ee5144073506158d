// The record kinds of a breeding database that are built, one row each: the kind's name in code,
// its register's name and its register's position in the document. A breeding database keeps its
// registers by position, so a position never changes once files hold it; a new kind takes the next
// one. records/RegisterNumbers.h makes the register numbers of the rows, records/RecordKinds.h
// the list of the kinds' descriptors.
#pragma once

// PEDIVAR_RECORD_KINDS(ROW) expands ROW(Name, register, position) once per kind; a list that
// needs only the name takes ROW(Name, ...).
// clang-format off
#define PEDIVAR_RECORD_KINDS(ROW) \
    ROW(Animal, animals, 1) \
    ROW(Contact, contacts, 0) \
    ROW(Mating, matings, 2) \
    ROW(TrialMating, trialmatings, 4) \
    ROW(Appt, appts, 6) \
    ROW(JabRec, vaccinations, 3) \
    ROW(VetRec, vetrecs, 5) \
    ROW(Acct, accts, 7) \
    ROW(Showing, showings, 8)
// clang-format on
