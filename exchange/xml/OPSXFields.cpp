/*
 * Gives the writer and the reader the same numbering of a register's fields. A register is known
 * as the animals' by its configuration object; any other is asked through its sample record.
 */
#include "exchange/xml/OPSXFields.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

#include <vector>

void GetOPSXFieldChoices(CReg& reg, CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& opens,
                         CDWordArray& closes, BOOL bWithUserFields)
{
    if (reg.GetConfig() != &GetAnimalEntConfig()) {
        reg.GetSampleEnt()->GetFieldChoices(codes, fields, subFields, opens, closes, bWithUserFields);
        return;
    }
    codes.RemoveAll();
    fields.RemoveAll();
    subFields.RemoveAll();
    opens.RemoveAll();
    closes.RemoveAll();
    std::vector<SExchangeField> rows;
    GetAnimalExchangeFieldMap(rows, bWithUserFields);
    for (const SExchangeField& row : rows) {
        codes.Add(DWORD(row.nNumber));
        fields.Add(row.field);
        subFields.Add(DWORD(row.subField == FIELD_NONE ? 0 : row.subField));
        // These rows open and close no group; FALSE keeps the five lists equally long.
        opens.Add(FALSE);
        closes.Add(FALSE);
    }
}
