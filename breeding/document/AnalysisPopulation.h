// The records of a breeding database that enter the population analyses: the animals with a
// sex and no inbreeding lock, the matings and trial matings whose parents are such animals of
// the right sex, and the report of what was left out and why. The population itself is built
// by the population engine through the builder installed here.
#pragma once

#include "platform/base/String.h"

#include "database/RegMap.h"

#include <memory>

class CPop;
class CPopRecordSource;
class CPvDoc;
class CReg;
class CRegDoc;

// What the engine made of the included records: kept by the document until its records
// change in bulk.
class CPvDocAnalysisPopulation {
public:
    virtual ~CPvDocAnalysisPopulation() = default;
};

// Builds the population of the included records; the engine's messages go to the text.
using PvDocPopulationBuilder = std::unique_ptr<CPvDocAnalysisPopulation> (*)(CPvDoc& doc, CRegMap& animals,
                                                                             CRegMap& matings, CRegMap& trialMatings,
                                                                             CString& messages);
// The builder in use; the engine's (BuildPvDocPopulation) unless a test puts another in.
PvDocPopulationBuilder& AnalysisPopulationBuilder();

// The engine's population of the included records, read through the registers.
class CPvDocPopulation : public CPvDocAnalysisPopulation {
public:
    explicit CPvDocPopulation(std::unique_ptr<CPop> pPop);
    ~CPvDocPopulation() override;
    CPop& GetPop() const { return *m_pPop; }

private:
    std::unique_ptr<CPop> m_pPop;
};
// Builds it (the building may ask its questions; "Operation cancelled." after a No), its
// text into the messages.
std::unique_ptr<CPvDocAnalysisPopulation> BuildPvDocPopulation(CPvDoc& doc, CRegMap& animals, CRegMap& matings,
                                                               CRegMap& trialMatings, CString& messages);
// The document's population (built on first use) and its build text; null when none.
CPop* GetPvDocPop(CPvDoc& doc, CString& buildText);

// The included records and the exclusion report, terms expanded ("" when nothing was left
// out).
struct CPvDocPopulationSelection {
    CRegMap m_animals;
    CRegMap m_matings;
    CRegMap m_trialMatings;
    CString m_strReport;
};
// Reads the animals (register 1), matings (2) and trial matings (4) of the database.
void SelectPopulationRecords(CRegDoc& doc, CPvDocPopulationSelection& selection);

// The population engine's reader of the records of the three registers (any of them may be
// null: a kind whose register is not there has no records to give). The animals' parents are
// taken from the animal register's linkage where it has one.
std::unique_ptr<CPopRecordSource> MakePopRegRecordSource(CReg* pAnimals, CReg* pMatings, CReg* pTrialMatings);
