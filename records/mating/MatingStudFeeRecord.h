// The stud-fee follow-up's accounting record: made from what the mating's save gathered,
// completed by the accounting kind's amount rules and opened in its dialog as a new record; for a
// stud fee received, the invoice and receipt prompts follow once it is added.
#pragma once

#include "records/mating/MatingRegTransientState.h"

// TRUE when the user confirmed the record and it was added. Installed as the mating register's
// stud-fee record maker.
BOOL AddStudFeeAcctRecord(CMatingRegTransientState& state, const SStudFeeRecord& record);
