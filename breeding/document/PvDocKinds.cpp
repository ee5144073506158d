#include "breeding/document/PvDocKinds.h"

#include "platform/base/Assert.h"

#include "database/EntConfig.h"

#include "records/RecordKinds.h"

#include <array>
#include <iterator>
#include <utility>

namespace {
// The names a reserved register answers with (its title, the goto keyword), as the kind
// itself will name them; a position after these answers as a record.
struct SReservedName {
    LPCTSTR singular;
    LPCTSTR plural;
};
constexpr SReservedName kReservedNames[] = {
    {"Contact", "Contacts"},
    {"~Animal~", "~Animals~"},
    {"Mating", "Matings"},
    {"Vaccination Record", "Vaccination Records"},
    {"Trial Mating", "Trial Matings"},
    {"Vet Record", "Vet Records"},
    {"Appointment/Task", "Appointments/Tasks"},
    {"Accounting Record", "Accounting Records"},
    {"Show Record", "Show Records"},
};

template <size_t N> CEntConfig& ReservedConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strKindKey = "Reserved";
        const bool bNamed = N < std::size(kReservedNames);
        c->m_strSingularName = bNamed ? kReservedNames[N].singular : "Record";
        c->m_strPluralName = bNamed ? kReservedNames[N].plural : "Records";
        return c;
    }();
    return *pConfig;
}

template <size_t... N> std::array<SRecordKind, PVDOC_REG_COUNT> ReservedKinds(std::index_sequence<N...>)
{
    return {{SRecordKind{int(N), &ReservedConfig<N>}...}};
}

const std::array<SRecordKind, PVDOC_REG_COUNT>& Kinds()
{
    static const std::array<SRecordKind, PVDOC_REG_COUNT> kinds = [] {
        std::array<SRecordKind, PVDOC_REG_COUNT> all = ReservedKinds(std::make_index_sequence<PVDOC_REG_COUNT>());
        for (const SRecordKind* pKind : GetRecordKinds()) {
            const SRecordKind& k = *pKind;
            PV_ASSERT(k.nRegNo >= 0 && k.nRegNo < PVDOC_REG_COUNT);
            all[static_cast<size_t>(k.nRegNo)] = k;
        }
        return all;
    }();
    return kinds;
}
}  // namespace

const SRecordKind& GetPvDocRecordKind(int nRegNo)
{
    PV_ASSERT(nRegNo >= 0 && nRegNo < PVDOC_REG_COUNT);
    return Kinds()[static_cast<size_t>(nRegNo)];
}

BOOL IsPvDocRecordKindBuilt(int nRegNo)
{
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->nRegNo == nRegNo)
            return TRUE;
    return FALSE;
}

namespace {
PvDocKindFormsHook s_pfnFormsHook = nullptr;
// The kinds whose schema the hook has run on.
std::array<bool, PVDOC_REG_COUNT> s_formsAdded = {};
}  // namespace

void SetPvDocKindFormsHook(PvDocKindFormsHook pfnHook)
{
    s_pfnFormsHook = pfnHook;
}

CEntConfig& PreparePvDocKindConfig(int nRegNo)
{
    CEntConfig& config = GetPvDocRecordKind(nRegNo).pfnConfig();
    // A reserved kind has no forms; it is asked again once its kind is built (another run).
    if (s_pfnFormsHook && !s_formsAdded[static_cast<size_t>(nRegNo)] && IsPvDocRecordKindBuilt(nRegNo)) {
        s_formsAdded[static_cast<size_t>(nRegNo)] = true;
        s_pfnFormsHook(nRegNo, config);
    }
    return config;
}
