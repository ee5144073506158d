#include "breeding/document/AnalysisPopulation.h"

#include "foundation/ItemVector.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "breeding/document/PvDoc.h"
#include "population/Pop.h"
#include "population/PopRecordSource.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalRegTransientState.h"

#include <type_traits>
#include <typeinfo>

namespace {
struct SReason {
    LPCTSTR counted;  // after the count, when both reasons occur
    LPCTSTR bare;     // alone
    BOOL bVerb;       // counted with "has" or "have"
};

// "%s ignored (%s)": the count worded, then the reasons; with both reasons each is counted
// ("2 have no sex set", "1 due to inbreeding lock"), with one it is the bare reason.
CString ReportLine(int nFirst, int nSecond, LPCTSTR singular, LPCTSTR plural, const SReason& first,
                   const SReason& second)
{
    if (nFirst + nSecond == 0)
        return CString();
    auto counted = [](int n, const SReason& r) {
        CString s;
        if (r.bVerb)
            s.Format("%s %s", FormatQuantity(1, "has", "have", n).GetString(), r.counted);
        else
            s.Format("%d %s", n, r.counted);
        return s;
    };
    CString reasons;
    if (nFirst > 0 && nSecond > 0)
        reasons = counted(nFirst, first) + ", " + counted(nSecond, second);
    else
        reasons = nFirst > 0 ? first.bare : second.bare;
    CString line;
    line.Format("%s ignored (%s)", FormatQuantity(1, singular, plural, nFirst + nSecond).GetString(),
                reasons.GetString());
    return line;
}

// A flag field of the record: 1 set, 0 clear, -1 not set.
int ReadFlag(CReg& reg, int entry, EField field)
{
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, entry, field);
    const auto* pFlag = dynamic_cast<const CBOOLFieldVal*>(value.Get());
    if (!value.IsSet() || !pFlag)
        return -1;
    return pFlag->m_bValue ? 1 : 0;
}

// Whether the entry is an included animal of the sex; every included animal has one, and the
// males among them are set in the second map.
BOOL IsAnimalOfSex(const CRegMap& included, const CRegMap& males, int entry, BOOL bMale)
{
    if (entry < 0 || entry >= ENTRY_NONE || !included.IsSet(entry))
        return FALSE;
    return !males.IsSet(entry) == !bMale;
}

// The matings (or trial matings) whose parents are included animals of the right sex.
CString SelectPairs(CReg& pairs, const CRegMap& includedAnimals, const CRegMap& males, CRegMap& included, EField father,
                    EField mother, LPCTSTR singular, LPCTSTR plural)
{
    included.Clear(FALSE);
    int badFather = 0, badMother = 0;
    for (int e = pairs.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = pairs.m_allocMap.FindNextEnt(e + 1)) {
        CEntFieldValPtr f, m;
        pairs.GetEntFieldVal(f, e, father);
        pairs.GetEntFieldVal(m, e, mother);
        if (!f.IsSet() || !IsAnimalOfSex(includedAnimals, males, f.GetRef(ENTRY_NONE), TRUE))
            ++badFather;
        else if (!m.IsSet() || !IsAnimalOfSex(includedAnimals, males, m.GetRef(ENTRY_NONE), FALSE))
            ++badMother;
        else
            included.Set(e);
    }
    return ReportLine(
        badFather, badMother, singular, plural,
        {"excluded/missing/incorrectly-sexed ~father~", "excluded/missing/incorrectly-sexed ~father~", TRUE},
        {"excluded/missing/incorrectly-sexed ~mother~", "excluded/missing/incorrectly-sexed ~mother~", TRUE});
}
}  // namespace

PvDocPopulationBuilder& AnalysisPopulationBuilder()
{
    static PvDocPopulationBuilder builder = &BuildPvDocPopulation;
    return builder;
}

CPvDocPopulation::CPvDocPopulation(std::unique_ptr<CPop> pPop) : m_pPop(std::move(pPop)) {}

CPvDocPopulation::~CPvDocPopulation() = default;

std::unique_ptr<CPvDocAnalysisPopulation> BuildPvDocPopulation(CPvDoc& doc, CRegMap& animals, CRegMap& matings,
                                                               CRegMap& trialMatings, CString& messages)
{
    auto pPop = std::make_unique<CPop>(
        MakePopRegRecordSource(doc.GetReg(breg_animals), doc.GetReg(breg_matings), doc.GetReg(breg_trialmatings)));
    // The population keeps the order of the records; no visiting sequence is imposed.
    const CSignedDWordVector visits;
    messages = pPop->BuildPopulation(animals, matings, trialMatings, visits);
    return std::make_unique<CPvDocPopulation>(std::move(pPop));
}

CPop* GetPvDocPop(CPvDoc& doc, CString& buildText)
{
    auto* pHolder = dynamic_cast<CPvDocPopulation*>(doc.GetAnalysisPopulation());
    buildText = doc.GetPopulationBuildText();
    return pHolder ? &pHolder->GetPop() : nullptr;
}

void SelectPopulationRecords(CRegDoc& doc, CPvDocPopulationSelection& selection)
{
    CWaitCursorScope wait;
    CReg& animals = *doc.GetReg(breg_animals);
    selection.m_animals.Clear(FALSE);
    // The register's lock table answers without loading the record.
    const CAnimalRegTransientState* pState = GetAnimalState(animals);
    int noSex = 0, locked = 0;
    // The sexes read here answer the pairs' parents below, without reading the animals again.
    CRegMap males;
    for (int e = animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = animals.m_allocMap.FindNextEnt(e + 1)) {
        const int sex = ReadFlag(animals, e, a_flag_male);
        if (sex < 0) {
            ++noSex;
        } else if (pState ? pState->IsInbreedingLocked(e) : ReadFlag(animals, e, a_flag_inbreedinglock) == 1) {
            ++locked;
        } else {
            selection.m_animals.Set(e);
            if (sex == 1)
                males.Set(e);
        }
    }
    CStringArray lines;
    auto add = [&](const CString& line) {
        if (!line.IsEmpty())
            lines.Add(line);
    };
    add(ReportLine(noSex, locked, "~animal~", "~animals~", {"no sex set", "no sex set", TRUE},
                   {"due to inbreeding lock", "inbreeding lock", FALSE}));
    add(SelectPairs(*doc.GetReg(breg_matings), selection.m_animals, males, selection.m_matings, m_refanimal_father,
                    m_refanimal_mother, "mating", "matings"));
    add(SelectPairs(*doc.GetReg(breg_trialmatings), selection.m_animals, males, selection.m_trialMatings,
                    tm_refanimal_father, tm_refanimal_mother, "trial mating", "trial matings"));
    CString report;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (i > 0)
            report += ", ";
        report += lines[i];
    }
    selection.m_strReport = ExpandTerms(report);
}

// ---- The population engine's reader of the registers -------------------------------------------

namespace {
// The fields of each kind that the building reads.
constexpr EField PAIR_FATHER[popKindCount] = {a_refanimal_father, m_refanimal_father, tm_refanimal_father};
constexpr EField PAIR_MOTHER[popKindCount] = {a_refanimal_mother, m_refanimal_mother, tm_refanimal_mother};

// The fields are read where they lie: a record already unpacked lends its value, any other is
// read from its packed bytes and stays packed, so that a population built over a whole register
// leaves it holding no more unpacked records than before.
class CPopRegRecordSource : public CPopRecordSource {
public:
    CPopRegRecordSource(CReg* pAnimals, CReg* pMatings, CReg* pTrialMatings)
        : m_pRegs{pAnimals, pMatings, pTrialMatings}
    {}

    void ReadAnimal(int entry, CPopAnimalRecord& out) override;
    BOOL GetAnimalText(int entry, EField field, CString& text) override;
    void ReadPair(EPopKind kind, int entry, CPopPairRecord& out) override;
    BOOL IsTagged(EPopKind kind, int entry) override
    {
        return m_pRegs[kind] && m_pRegs[kind]->m_tagMatched.IsSet(entry);
    }
    CString GetDisplayName(EPopKind kind, int entry) override
    {
        return m_pRegs[kind] ? m_pRegs[kind]->GetEntName(entry) : CString();
    }
    CString GetAnimalFieldLabel(EField field) override
    {
        return m_pRegs[popAnimal] ? m_pRegs[popAnimal]->GetFieldLongLabel(field) : CString();
    }
    CReg* GetReg(EPopKind kind) const override { return m_pRegs[kind]; }

private:
    // The record's value of the field when it is set, else null; valid until the next read of
    // a value of its class. Each class has a holder of its own, so that the value read last of
    // the class is filled again and a read makes no new value.
    template <class T> const T* Read(CReg& reg, int entry, EField field)
    {
        CEntFieldValPtr& holder = Holder<T>();
        reg.GetEntFieldVal(holder, entry, field);
        if (!holder.IsSet())
            return nullptr;
        const CFieldVal* p = holder.Get();
        return &typeid(*p) == &typeid(T) ? static_cast<const T*>(p) : dynamic_cast<const T*>(p);
    }
    template <class T> CEntFieldValPtr& Holder()
    {
        if constexpr (std::is_same_v<T, CTextFieldVal>)
            return m_text;
        else if constexpr (std::is_same_v<T, CBOOLFieldVal>)
            return m_flag;
        else if constexpr (std::is_same_v<T, CDateFieldVal>)
            return m_date;
        else if constexpr (std::is_same_v<T, CRefFieldVal>)
            return m_ref;
        else
            return m_other;
    }
    // A flag field as 0, 1, or 2 when it is not recorded.
    int ReadFlag(CReg& reg, int entry, EField field)
    {
        const CBOOLFieldVal* p = Read<CBOOLFieldVal>(reg, entry, field);
        return p ? (p->m_bValue ? 1 : 0) : 2;
    }
    void ReadDate(CReg& reg, int entry, EField field, CDateYMD& date)
    {
        const CDateFieldVal* p = Read<CDateFieldVal>(reg, entry, field);
        date = p ? CDateYMD(p->m_nYear, p->m_nMonth, p->m_nDay) : CDateYMD();
    }
    int ReadRef(CReg& reg, int entry, EField field)
    {
        const CRefFieldVal* p = Read<CRefFieldVal>(reg, entry, field);
        return p ? p->m_nEntryNo : ENTRY_NONE;
    }

    CReg* m_pRegs[popKindCount];
    CEntFieldValPtr m_text, m_flag, m_date, m_ref, m_other;
};

void CPopRegRecordSource::ReadAnimal(int entry, CPopAnimalRecord& out)
{
    // Each field is set in turn rather than the record made anew, so that the name keeps its
    // room from one animal to the next.
    out.m_strName.SetString(nullptr, 0);
    CReg* pReg = m_pRegs[popAnimal];
    if (!pReg || !pReg->IsEntAllocated(entry)) {
        out = CPopAnimalRecord();
        return;
    }
    CReg& reg = *pReg;
    if (const CTextFieldVal* pName = Read<CTextFieldVal>(reg, entry, a_str_name))
        out.m_strName = pName->m_strText;
    out.m_nSex = ReadFlag(reg, entry, a_flag_male);
    out.m_nEntire = ReadFlag(reg, entry, a_flag_entire);
    out.m_nActive = ReadFlag(reg, entry, a_flag_isactive);
    ReadDate(reg, entry, a_date_birth, out.m_birth);
    ReadDate(reg, entry, a_date_death, out.m_death);
    // The parents as the animal register's linkage holds them (a link to anything but an
    // animal of the register is no parent); read from the records where there is none.
    if (const CAnimalRegTransientState* pState = GetAnimalState(reg)) {
        out.m_bInbreedingLock = pState->IsInbreedingLocked(entry);
        out.m_nFather = pState->GetSire(entry);
        out.m_nMother = pState->GetDam(entry);
    } else {
        out.m_bInbreedingLock = ReadFlag(reg, entry, a_flag_inbreedinglock) == 1;
        out.m_nFather = ReadRef(reg, entry, a_refanimal_father);
        out.m_nMother = ReadRef(reg, entry, a_refanimal_mother);
    }
}

BOOL CPopRegRecordSource::GetAnimalText(int entry, EField field, CString& text)
{
    text.Empty();
    CReg* pReg = m_pRegs[popAnimal];
    if (!pReg || !pReg->IsEntAllocated(entry))
        return FALSE;
    const CFieldVal* p = Read<CFieldVal>(*pReg, entry, field);
    if (!p)
        return FALSE;
    const auto* pText = dynamic_cast<const CTextFieldVal*>(p);
    text = pText ? pText->m_strText : p->GetText(pReg);
    return TRUE;
}

void CPopRegRecordSource::ReadPair(EPopKind kind, int entry, CPopPairRecord& out)
{
    out = CPopPairRecord();
    CReg* pReg = m_pRegs[kind];
    if (!pReg || !pReg->IsEntAllocated(entry))
        return;
    out.m_nFather = ReadRef(*pReg, entry, PAIR_FATHER[kind]);
    out.m_nMother = ReadRef(*pReg, entry, PAIR_MOTHER[kind]);
    if (kind == popMating)
        ReadDate(*pReg, entry, m_date_birth, out.m_birth);
}
}  // namespace

std::unique_ptr<CPopRecordSource> MakePopRegRecordSource(CReg* pAnimals, CReg* pMatings, CReg* pTrialMatings)
{
    return std::make_unique<CPopRegRecordSource>(pAnimals, pMatings, pTrialMatings);
}

// ---- The document's population ----------------------------------------------------------------

void CPvDoc::ReleaseExclusionReport()
{
    m_pPopulation.reset();
    m_popSelection.m_animals.Clear(FALSE);
    m_popSelection.m_matings.Clear(FALSE);
    m_popSelection.m_trialMatings.Clear(FALSE);
    m_popSelection.m_strReport.Empty();
    m_strPopBuildText.Empty();
    m_bPopulationBuilt = FALSE;
}

void CPvDoc::BuildAnalysisPopulation()
{
    ReleaseExclusionReport();
    // The population is kept and its results are output long after it was built: the
    // damaged records whose values chose the records or entered the population stay with it.
    CUnreliableEnts read;
    {
        CUnreliableReadWatch watch(this, read);
        SelectPopulationRecords(*this, m_popSelection);
        if (PvDocPopulationBuilder build = AnalysisPopulationBuilder())
            m_pPopulation = build(*this, m_popSelection.m_animals, m_popSelection.m_matings,
                                  m_popSelection.m_trialMatings, m_strPopBuildText);
    }
    if (auto* pHolder = dynamic_cast<CPvDocPopulation*>(m_pPopulation.get()); pHolder && !read.IsEmpty())
        pHolder->GetPop().NoteUnreliableEnts(read);
    m_bPopulationBuilt = TRUE;
}

CPvDocAnalysisPopulation* CPvDoc::GetAnalysisPopulation()
{
    if (!m_bPopulationBuilt)
        BuildAnalysisPopulation();
    return m_pPopulation.get();
}

const CString& CPvDoc::GetPopulationBuildText()
{
    if (!m_bPopulationBuilt)
        BuildAnalysisPopulation();
    return m_strPopBuildText;
}

const CString& CPvDoc::GetExclusionReport()
{
    if (!m_bPopulationBuilt)
        BuildAnalysisPopulation();
    return m_popSelection.m_strReport;
}
