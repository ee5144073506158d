// The registers of a breeding database by their position in the document, as the record
// kinds' links and commands name them: breg_<register> of each row of records/RecordKindRows.h.
#pragma once

#include "records/RecordKindRows.h"

enum EBreedingRegister : int {
#define PEDIVAR_REGISTER_NUMBER(Name, reg, position) breg_##reg = position,
    PEDIVAR_RECORD_KINDS(PEDIVAR_REGISTER_NUMBER)
#undef PEDIVAR_REGISTER_NUMBER
};

// The registers of a breeding database: one per row.
#define PEDIVAR_REGISTER_ONE(...) +1
constexpr int breg_count = 0 PEDIVAR_RECORD_KINDS(PEDIVAR_REGISTER_ONE);
#undef PEDIVAR_REGISTER_ONE

namespace breg_detail {
// The positions are 0 to breg_count - 1, each once: the document keeps its registers in an array.
constexpr bool PositionsAreDense()
{
    bool seen[breg_count] = {};
#define PEDIVAR_REGISTER_SEEN(Name, reg, position)                                                                     \
    if (position < 0 || position >= breg_count || seen[position])                                                      \
        return false;                                                                                                  \
    seen[position] = true;
    PEDIVAR_RECORD_KINDS(PEDIVAR_REGISTER_SEEN)
#undef PEDIVAR_REGISTER_SEEN
    return true;
}
static_assert(PositionsAreDense(), "each register position from 0 to breg_count - 1 is given once");
}  // namespace breg_detail
