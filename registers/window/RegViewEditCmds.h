// What the record view's Record menu hands to later parts of the program: exporting the listed
// records to a text file and printing them in a tabular report. Until those are installed the
// two commands stay greyed.
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CRegIndex;
class CWnd;

struct CRegViewListOutputs {
    // The dialog of the output on the index's records (the selected one, the tagged ones, the
    // index or every record, starting from the scope code given).
    using Output = std::function<void(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nScope)>;
    Output exportRecords;
    Output printReport;

    static CRegViewListOutputs& Installed();
};
