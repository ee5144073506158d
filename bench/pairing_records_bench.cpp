// The follow-up of a prospective matings result: 1,000 ticked pairings (40 fathers by 25
// mothers) added as matings in one change batch, beside a plain loop that makes the same
// records directly; and the same pairings added as trial matings.
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/ItemVector.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegMap.h"
#include "registers/Reg.h"

#include "population/Pop.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopPairingsSetup.h"
#include "population/PopResponsiveness.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/mating/MatingEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {
// Every father is paired with every mother, so the ranking must yield 40 x 25 = 1,000 rows; main
// stops if it finds any other number.
constexpr int kFathers = 40, kMothers = 25;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

class CRecordsBenchDoc : public CRegDoc {
public:
    // A register's number is its place in the list below, so the order of the configs matters. The
    // second contact config fills number 3, which puts trial matings at 4.
    CRecordsBenchDoc()
    {
        // The registers at the numbers the record kinds look each other up by: contacts 0,
        // animals 1, matings 2, trial matings 4 (3 holds nothing here but keeps the place).
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig(), &GetMatingEntConfig(),
                                    &GetContactEntConfig(), &GetTrialMatingEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        // Called once after the loop, when all five registers have been made and initialised.
        NotifyEntKinds();
    }
};

// The founders as the population reads them, and the document's registers for the records.
class CBenchSource : public CPopRecordSource {
public:
    // Keeps a reference, so the document must outlive the source. In main the document is declared
    // before the population that takes the source over, and is therefore destroyed after it.
    explicit CBenchSource(CRegDoc& doc) : m_doc(doc) {}
    // Sex by entry number, 1 for a father and 0 for a mother. It must be filled before the
    // population is built, because a lookup of an unknown entry would insert 0.
    std::map<int, int> sex;
    // Starts from a blank record and fills in only the sex and one shared birth date; no parents
    // are set, so the animals enter the population as founders.
    void ReadAnimal(int entry, CPopAnimalRecord& out) override
    {
        out = CPopAnimalRecord();
        out.m_nSex = sex[entry];
        out.m_birth = CDateYMD(2020, 1, 1);
    }
    BOOL GetAnimalText(int, EField, CString& text) override
    {
        text.Empty();
        return FALSE;
    }
    void ReadPair(EPopKind, int, CPopPairRecord& out) override { out = CPopPairRecord(); }
    BOOL IsTagged(EPopKind, int) override { return FALSE; }
    CString GetDisplayName(EPopKind, int) override { return CString(); }
    CString GetAnimalFieldLabel(EField) override { return CString(); }
    CReg* GetReg(EPopKind kind) const override
    {
        // Any kind other than animals and matings ends up at the trial matings register.
        return m_doc.GetReg(kind == popAnimal ? breg_animals : kind == popMating ? breg_matings : breg_trialmatings);
    }

private:
    CRegDoc& m_doc;
};

// Ignores progress and leaves the cancel text untouched, so the ranking is not interrupted from
// here.
struct CQuiet : CPopResponsivenessHandler {
    void Begin(LPCTSTR, long long) override {}
    void SetPos(long long) override {}
    void StepBy(long long) override {}
    void CheckCancel(CString&) override {}
};

// Only the time against the goal decides the mark; the ratio is for information. With 120 ms, a
// plain loop of 80 ms and a goal of 500 ms it prints ratio 1.50 and the goal counts as met. A
// plain time of 0 prints ratio 0.00 instead of dividing.
void Report(const char* what, double ms, double plainMs, double goalMs)
{
    std::printf("%-44s %9.2f ms  plain loop %9.2f ms  ratio %5.2f  goal <= %g ms  %s\n", what, ms, plainMs,
                plainMs > 0 ? ms / plainMs : 0.0, goalMs, benchfigures::GoalMark(ms <= goalMs));
}
}  // namespace

int main()
{
    CMessageBoxScript quiet;
    CRecordsBenchDoc doc;
    CReg& animals = *doc.GetReg(breg_animals);
    auto pSource = std::make_unique<CBenchSource>(doc);
    // Taken before the pointer is moved into the population. The move hands over ownership but
    // leaves the object where it is, so the reference stays valid.
    CBenchSource& source = *pSource;
    CRegMap sets[popKindCount];
    {
        // The founders are committed and the batch is closed before the population reads them.
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kFathers + kMothers; ++i) {
            CEnt* e = animals.NewEnt();
            CString name;
            name.Format("Founder %03d", i);
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, i < kFathers);
            // The entry number is already used here, before AddNewEnt. Founders 0 to 39 are
            // fathers and 40 to 64 mothers, the same split as the flag set above.
            source.sex[e->GetEntryNo()] = i < kFathers ? 1 : 0;
            sets[popAnimal].Set(e->GetEntryNo());
            animals.AddNewEnt(e);
        }
        batch.End(changes_commit, 0, 0);
    }
    CPop pop(std::move(pSource));
    CSignedDWordVector visits;
    // A non-empty text means the build failed. The mating and trial mating sets are empty, so only
    // the 65 founders go in.
    if (!pop.BuildPopulation(sets[popAnimal], sets[popMating], sets[popTrialMating], visits).IsEmpty())
        return 1;

    CPopPairingRequest request;
    // Individuals are numbered from 1, so the loop includes GetCount().
    for (int n = 1; n <= pop.GetCount(); ++n) {
        (pop.GetIndi(n)->IsMale() ? request.m_sires : request.m_dams).push_back(n);
        request.m_analysisSet.push_back(n);
    }
    CPopReport_PairingsByInbreeding report;
    CQuiet handler;
    CPopReproductiveValueWeights weights;
    CPopPairingSettings settings;
    settings.m_nLimitF = 100;
    settings.m_nLimitPCI = 0;
    int K = 4;
    FindProspectiveMatingsByInbreeding(report, handler, pop, request, K, weights, 0, settings);
    // With fewer rows the timings below would cover less work than the goals assume. The error
    // text can be empty when only the count is off.
    if (report.HasError() || report.GetRowCount() != kFathers * kMothers) {
        std::printf("ranking failed: %s\n", static_cast<LPCTSTR>(report.GetErrorText()));
        return 1;
    }
    std::vector<int> rows;
    for (int row = 0; row < report.GetRowCount(); ++row)
        rows.push_back(row);
    const CDateYMD today = CDateYMD::Today();

    bool bCancelled = false;
    auto start = std::chrono::steady_clock::now();
    const int nMatings = AddPopPairingRecords(
        doc, pop, report, rows, PopFollowUpMatings, today, [] { return true; }, bCancelled);
    const double addMs = Ms(start);
    start = std::chrono::steady_clock::now();
    const int nTrials = AddPopPairingRecords(
        doc, pop, report, rows, PopFollowUpTrialMatings, today, [] { return true; }, bCancelled);
    const double trialMs = Ms(start);

    // The plain loop: the same matings straight into the register, one batch.
    CReg& matings = *doc.GetReg(breg_matings);
    // The clock covers opening the batch, the loop and the commit. The matings added by the first
    // timed call are still in the register, so this loop adds to them.
    start = std::chrono::steady_clock::now();
    {
        CRegDocBatch batch(&doc, changes_interactive);
        for (int row : rows) {
            CEnt* e = matings.NewEnt();
            e->SetDefaultValues(0);
            e->SetDateFieldVal(m_date_start, today.m_year, today.m_month, today.m_day);
            // A row gives a slot in the report's list of sires, the slot an individual of the
            // population, and the individual its entry in the animal register, which is what the
            // reference field stores. The mother is found the same way.
            e->SetRefFieldVal(m_refanimal_father,
                              pop.GetIndi(report.m_sires.GetIndividual(report.GetSireSlot(row)))->m_nEntry);
            e->SetRefFieldVal(m_refanimal_mother,
                              pop.GetIndi(report.m_dams.GetIndividual(report.GetDamSlot(row)))->m_nEntry);
            e->SetCreatedStamp();
            matings.AddNewEnt(e);
        }
        batch.Commit();
    }
    const double plainMs = Ms(start);

    std::printf("%d ticked pairings of %d fathers by %d mothers (test build: checks compiled in)\n", int(rows.size()),
                kFathers, kMothers);
    Report("added as matings, one batch", addMs, plainMs, 500);
    // Trial matings are set beside the same plain loop, which makes matings.
    Report("added as trial matings, one batch", trialMs, plainMs, 500);
    // The exit code depends on the record counts alone; a missed time goal still returns 0.
    const bool bAll = nMatings == int(rows.size()) && nTrials == int(rows.size());
    if (!bAll)
        std::printf("  RECORDS MISSING: %d matings, %d trial matings\n", nMatings, nTrials);
    return bAll ? 0 : 1;
}
