// Records for the tests of the population building: a record source held in memory, and
// the record sets and helpers to build a population from it.
#pragma once

#include "foundation/ItemVector.h"

#include "database/RegMap.h"
#include "fields/EntryNo.h"

#include "population/Pop.h"

#include <map>
#include <memory>

class CMemoryRecordSource : public CPopRecordSource {
public:
    std::map<int, CPopAnimalRecord> animals;
    std::map<int, std::map<EField, CString>> texts;
    std::map<int, CPopPairRecord> pairs[popKindCount];
    std::map<int, bool> tagged[popKindCount];

    void ReadAnimal(int entry, CPopAnimalRecord& out) override { out = animals[entry]; }
    BOOL GetAnimalText(int entry, EField field, CString& text) override
    {
        auto it = texts[entry].find(field);
        text = it == texts[entry].end() ? CString() : it->second;
        return it != texts[entry].end();
    }
    void ReadPair(EPopKind kind, int entry, CPopPairRecord& out) override { out = pairs[kind][entry]; }
    BOOL IsTagged(EPopKind kind, int entry) override { return tagged[kind][entry]; }
    CString GetDisplayName(EPopKind kind, int entry) override
    {
        return kind == popAnimal ? animals[entry].m_strName : CString("pair");
    }
    CString GetAnimalFieldLabel(EField field) override
    {
        CString label;
        label.Format("Field %d", static_cast<int>(field));
        return label;
    }
};

// Animals and pairs added to a source, and the sets of them to build.
struct CTestRecords {
    CMemoryRecordSource* source = new CMemoryRecordSource;
    std::unique_ptr<CPop> pop{new CPop(std::unique_ptr<CPopRecordSource>(source))};
    CRegMap sets[popKindCount];

    // sex: 0 female, 1 male, 2 unknown; birth as year, month, day (0: none).
    int Animal(int entry, const char* name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE, int year = 0,
               int month = 1, int day = 1)
    {
        CPopAnimalRecord& a = source->animals[entry];
        a.m_strName = name;
        a.m_nSex = sex;
        a.m_nFather = father;
        a.m_nMother = mother;
        if (year)
            a.m_birth = CDateYMD(year, month, day);
        sets[popAnimal].Set(entry);
        return entry;
    }
    int Pair(EPopKind kind, int entry, int father, int mother)
    {
        source->pairs[kind][entry].m_nFather = father;
        source->pairs[kind][entry].m_nMother = mother;
        sets[kind].Set(entry);
        return entry;
    }
    CString Build()
    {
        CSignedDWordVector visits;
        return pop->BuildPopulation(sets[popAnimal], sets[popMating], sets[popTrialMating], visits);
    }
    CString Name(int entry) { return pop->GetName(pop->FindAnimal(entry)); }
};
