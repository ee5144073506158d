#include "breeding/document/PvDocKinds.h"

#include "platform/base/Assert.h"

#include "database/EntConfig.h"

#include "records/RecordKinds.h"

#include <array>

namespace {
// The kinds that are built, each once.
#define PEDIVAR_BUILT_KIND(Name) &Get##Name##RecordKind,
const SRecordKind& (*const kBuiltKinds[])() = {PEDIVAR_RECORD_KINDS(PEDIVAR_BUILT_KIND)};
#undef PEDIVAR_BUILT_KIND

// The names a reserved register answers with (its title, the goto keyword), as the kind
// itself will name them.
struct SReservedName {
    LPCTSTR singular;
    LPCTSTR plural;
};
constexpr SReservedName kReservedNames[PVDOC_REG_COUNT] = {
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

template <int N> CEntConfig& ReservedConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strKindKey = "Reserved";
        c->m_strSingularName = kReservedNames[N].singular;
        c->m_strPluralName = kReservedNames[N].plural;
        return c;
    }();
    return *pConfig;
}

const std::array<SRecordKind, PVDOC_REG_COUNT>& Kinds()
{
    static const std::array<SRecordKind, PVDOC_REG_COUNT> kinds = [] {
        std::array<SRecordKind, PVDOC_REG_COUNT> all = {{
            {0, &ReservedConfig<0>, nullptr},
            {1, &ReservedConfig<1>, nullptr},
            {2, &ReservedConfig<2>, nullptr},
            {3, &ReservedConfig<3>, nullptr},
            {4, &ReservedConfig<4>, nullptr},
            {5, &ReservedConfig<5>, nullptr},
            {6, &ReservedConfig<6>, nullptr},
            {7, &ReservedConfig<7>, nullptr},
            {8, &ReservedConfig<8>, nullptr},
        }};
        for (const auto pfnKind : kBuiltKinds) {
            const SRecordKind& k = pfnKind();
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
    for (const auto pfnKind : kBuiltKinds)
        if (pfnKind().nRegNo == nRegNo)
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
